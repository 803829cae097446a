#include "app/platform/FontConfigurationAhead.h"

#include <fontconfig/fontconfig.h>
#include <future>
#include <system_error>

void LoadFontConfigurationAhead() {
    // Waited for when the program ends, as the pictures' and the art's threads are, so
    // that no thread is left inside the library at exit.
    static std::future<FcBool> loading;
    if (loading.valid())
        return;
    try {
        loading = std::async(std::launch::async, FcInit);
    } catch (const std::system_error&) {
        // No thread to be had: the configuration is loaded where the first font needs it.
    }
}
