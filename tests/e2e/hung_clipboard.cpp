// Takes the X11 clipboard and never answers a request for it, as a program that has hung
// after copying does. Prints "owner" once it holds the clipboard, then sleeps until it is
// killed.
//
//   hung_clipboard

#include <X11/Xlib.h>
#include <cstdio>
#include <unistd.h>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "hung_clipboard: cannot open the display\n");
        return 1;
    }
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window) {
        std::fprintf(stderr, "hung_clipboard: did not get the clipboard\n");
        return 1;
    }
    std::printf("owner\n");
    std::fflush(stdout);
    for (;;)
        pause(); // requests pile up unread
}
