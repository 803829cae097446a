// Waits until the program has handled everything the X server sent it before this was
// called: the scenarios' positive sign that a key or a click has been dealt with, before
// they check that something did not happen.
//
//   ping_window <window id>
//
// The window is pinged (_NET_WM_PING, which the toolkit answers from its event loop,
// modal boxes open or not) three times, each ping sent once the last was answered. Qt
// answers a ping as soon as it reads it, and delivers the input it read in the same
// batch afterwards, at the latest in its next turn; a ping sent after that answer is read
// in a later turn, and the third in a turn after the input was delivered. If the input
// opened a modal box, the box is on the screen by then: its loop answers the ping, and
// its window was asked for before the answer was sent. Fails when the program does not
// answer within 10 s, or the window is gone.

#include <X11/Xlib.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Rounds = 3;
constexpr auto Timeout = std::chrono::seconds(10);

bool windowGone = false;

int NoteVanishedWindow(Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow)
        windowGone = true;
    return 0;
}

bool Ping(Display* display, Window window, long serial) {
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = protocols;
    message.xclient.format = 32;
    message.xclient.data.l[0] = long(ping);
    message.xclient.data.l[1] = serial;
    message.xclient.data.l[2] = long(window);
    XSendEvent(display, window, False, NoEventMask, &message);
    XSync(display, False);
    if (windowGone)
        return false;

    const auto giveUp = Clock::now() + Timeout;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (Clock::now() < giveUp) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == ClientMessage && event.xclient.window == root &&
                event.xclient.message_type == protocols && Atom(event.xclient.data.l[0]) == ping &&
                event.xclient.data.l[1] == serial)
                return true;
        }
        poll(&connection, 1, 50);
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ping_window <window id>\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "ping_window: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(NoteVanishedWindow);
    const Window window = std::strtoul(argv[1], nullptr, 0);
    // The answers come to the root window, for those that watch its structure.
    XSelectInput(display, DefaultRootWindow(display), StructureNotifyMask);
    for (long round = 1; round <= Rounds; ++round) {
        if (!Ping(display, window, round)) {
            std::fprintf(stderr, "ping_window: %s\n",
                         windowGone ? "the window is gone" : "no answer within 10 s");
            XCloseDisplay(display);
            return 1;
        }
    }
    XCloseDisplay(display);
    return 0;
}
