#include "FontConfigurationAhead.h"

#include <fontconfig/fontconfig.h>
#include <system_error>
#include <thread>

namespace {

// Joined when the program ends, so that no thread is left inside the library at exit.
struct LoadingThread {
    std::thread thread;
    ~LoadingThread() {
        if (thread.joinable())
            thread.join();
    }
};

} // namespace

void LoadFontConfigurationAhead() {
    static LoadingThread loading;
    if (loading.thread.joinable())
        return;
    try {
        loading.thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: the configuration is loaded where the first font needs it.
    }
}
