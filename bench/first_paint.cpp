// Starts a program and watches the X server for the first thing it paints, the way a
// person sees it: the first drawing that reaches a window on the screen. The program runs
// unchanged; nothing in it knows it is being timed.
//
//   first_paint [--verbose] <program> [arguments...]
//
// Prints one line, "<microseconds> <kilobytes>": the wall time from just before the
// program is started until the server reports the first damage to a viewable window, and
// the program's peak resident set size (VmHWM) at that moment. The program is then ended
// with SIGKILL: its shutdown is not part of its start-up. --verbose adds, on stderr, the
// painted window's size and the colour of its centre pixel, to check what was seen.
//
// It needs a server of its own (the benchmark starts an Xvfb), since any client's drawing
// counts. The damage is tracked on every top-level window from its creation, so drawing
// that follows the window's mapping at once cannot be missed.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kTimeoutMs = 30000;

long long NowMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

long PeakResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

[[noreturn]] void Fail(const char* message) {
    std::fprintf(stderr, "first_paint: %s\n", message);
    std::exit(1);
}

// A window created or destroyed before its damage object is: not an error worth dying for.
int IgnoreBadWindow(Display*, XErrorEvent*) {
    return 0;
}

pid_t Start(char** argv) {
    const pid_t pid = fork();
    if (pid < 0)
        Fail("fork failed");
    if (pid == 0) {
        execvp(argv[0], argv);
        std::fprintf(stderr, "first_paint: cannot run %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    return pid;
}

bool ShownOnScreen(Display* display, Window window, XWindowAttributes* attributes) {
    return XGetWindowAttributes(display, window, attributes) != 0 &&
           attributes->map_state == IsViewable;
}

void DescribeWindow(Display* display, Window window, const XWindowAttributes& attributes) {
    XImage* image = XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1,
                              AllPlanes, ZPixmap);
    const unsigned long pixel = image != nullptr ? XGetPixel(image, 0, 0) : 0;
    if (image != nullptr)
        XDestroyImage(image);
    std::fprintf(stderr, "first_paint: window 0x%lx %dx%d, centre pixel #%06lx\n", window,
                 attributes.width, attributes.height, pixel & 0xffffff);
}

} // namespace

int main(int argc, char** argv) {
    bool verbose = false;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--verbose") == 0) {
        verbose = true;
        first = 2;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: first_paint [--verbose] <program> [arguments...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        Fail("cannot open the display");
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        Fail("the server has no DAMAGE extension");
    XSetErrorHandler(IgnoreBadWindow);

    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    // The pointer stays away from where windows open, so no cursor is drawn over them.
    XWarpPointer(display, None, root, 0, 0, 0, 0, 0, 0);
    XSync(display, False);

    const long long start = NowMicroseconds();
    const pid_t pid = Start(argv + first);

    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
                XFlush(display);
            } else if (event.type == damageEvent + XDamageNotify) {
                const long long painted = NowMicroseconds();
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                XWindowAttributes attributes{};
                if (!ShownOnScreen(display, damage.drawable, &attributes))
                    continue;
                const long kilobytes = PeakResidentKilobytes(pid);
                if (verbose)
                    DescribeWindow(display, damage.drawable, attributes);
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                std::printf("%lld %ld\n", painted - start, kilobytes);
                return 0;
            }
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            Fail("the program ended before it painted a window");
        if (NowMicroseconds() - start > kTimeoutMs * 1000LL) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            Fail("no window was painted in time");
        }
        poll(&connection, 1, 10);
    }
}
