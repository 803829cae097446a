// A monkey: random key presses, mouse clicks and drags, typed numbers and menu choices
// sent to the program through the X server's XTEST extension, as if from a keyboard and a
// mouse. The sequence depends on the seed alone (std::mt19937's output is the same
// everywhere, and nothing else draws from it), so a failing run can be replayed.
//
//   monkey <main window id> <seed> <events> <seconds>
//
// After every event the main window is pinged (_NET_WM_PING, which the toolkit answers
// from its event loop, modal boxes open or not): a program that stops answering for 10 s
// fails the run at that event. The run also fails when it takes longer than <seconds> in
// all, or when the program's windows disappear. At the end, open menus are closed with
// Escape and open boxes with Return, until the main window has been the only one on the
// screen for half a second; the program is then left for the caller to check and close.
//
// Prints what it did (counts of each kind of event, the boxes and menus that opened) and,
// on failure, the events that led to it.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <poll.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto PingTimeout = std::chrono::seconds(10);
constexpr int DesignedClientHeight = 212;

struct Chord {
    const char* name;
    KeySym key;
    std::vector<KeySym> modifiers;
};

// What a user's fingers might do in this window: digits and separators, the keys that
// move the focus, confirm, cancel and edit, the accelerators and the clipboard.
const std::vector<Chord>& Chords() {
    static const std::vector<Chord> chords = {
        {"0", XK_0, {}},
        {"1", XK_1, {}},
        {"2", XK_2, {}},
        {"5", XK_5, {}},
        {"9", XK_9, {}},
        {".", XK_period, {}},
        {",", XK_comma, {}},
        {"-", XK_minus, {}},
        {"e", XK_e, {}},
        {"a", XK_a, {}},
        {"c", XK_c, {}},
        {"space", XK_space, {}},
        {"Tab", XK_Tab, {}},
        {"shift+Tab", XK_Tab, {XK_Shift_L}},
        {"Return", XK_Return, {}},
        {"KP_Enter", XK_KP_Enter, {}},
        {"Escape", XK_Escape, {}},
        {"BackSpace", XK_BackSpace, {}},
        {"Delete", XK_Delete, {}},
        {"Left", XK_Left, {}},
        {"Right", XK_Right, {}},
        {"Up", XK_Up, {}},
        {"Down", XK_Down, {}},
        {"Home", XK_Home, {}},
        {"shift+End", XK_End, {XK_Shift_L}},
        {"alt+c", XK_c, {XK_Alt_L}},
        {"alt+e", XK_e, {XK_Alt_L}},
        {"alt+h", XK_h, {XK_Alt_L}},
        {"alt", XK_Alt_L, {}},
        {"F10", XK_F10, {}},
        {"ctrl+a", XK_a, {XK_Control_L}},
        {"ctrl+c", XK_c, {XK_Control_L}},
        {"ctrl+x", XK_x, {XK_Control_L}},
        {"ctrl+v", XK_v, {XK_Control_L}},
        {"ctrl+z", XK_z, {XK_Control_L}},
        {"shift+Return", XK_Return, {XK_Shift_L}},
    };
    return chords;
}

// Texts a user might type into a field: good values, values out of range, not numbers.
const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = {"65",   "18", "20",    "100", "0",   "50",
                                                   "19.9", "-5", "1e400", "abc", "7,5", "3.25"};
    return texts;
}

KeySym CharacterKey(char character) {
    switch (character) {
    case '.':
        return XK_period;
    case ',':
        return XK_comma;
    case '-':
        return XK_minus;
    default:
        return KeySym(character); // digits and lower-case letters are their own keysyms
    }
}

class Monkey {
public:
    Monkey(Display* display, Window main, std::uint32_t seed)
        : display_(display), main_(main), random_(seed) {
        root_ = DefaultRootWindow(display_);
        protocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
        ping_ = XInternAtom(display_, "_NET_WM_PING", False);
        // The answers to pings come to the root window; new windows are seen as they map.
        XSelectInput(display_, root_, StructureNotifyMask | SubstructureNotifyMask);
        XSync(display_, False);
    }

    bool Run(long events, Clock::time_point deadline) {
        for (step_ = 1; step_ <= events;) {
            if (!OneAction() || !Ping())
                return false;
            if (Clock::now() > deadline)
                return Fail("the run took longer than allowed");
        }
        return true;
    }

    // Closes menus and boxes until only the main window is on the screen, and stays so.
    // A ping is answered as soon as the toolkit reads it, which may be before it has
    // handled the input read with it: a box can still open after one quiet look, so the
    // screen must stay quiet for a while.
    bool Settle() {
        int quietLooks = 0;
        for (int attempt = 0; attempt < 400; ++attempt) {
            const Windows windows = VisibleWindows();
            if (!windows.hasMain)
                return Fail("the main window is gone");
            if (windows.popups > 0 || windows.others > 0) {
                quietLooks = 0;
                if (windows.popups > 0)
                    Key({"Escape", XK_Escape, {}});
                else
                    Key({"Return", XK_Return, {}});
            } else if (++quietLooks == 5) {
                return true;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            if (!Ping())
                return false;
        }
        return Fail("boxes or menus still open after 400 looks");
    }

    void Report() const {
        std::printf("monkey: %ld events:", step_ - 1);
        for (const auto& [kind, count] : counts_)
            std::printf(" %s %ld,", kind.c_str(), count);
        std::printf(" windows opened %ld (boxes %ld, menus %ld)\n", boxes_ + menus_, boxes_,
                    menus_);
        // What led to the state the caller now checks, should its check fail.
        std::fprintf(stderr, "monkey: the last events:\n");
        for (const std::string& line : recent_)
            std::fprintf(stderr, "  %s\n", line.c_str());
    }

private:
    struct Windows {
        bool hasMain = false;
        int popups = 0; // menus: windows the window manager never sees
        int others = 0; // boxes
    };

    std::uint32_t Draw(std::uint32_t below) {
        return static_cast<std::uint32_t>(random_() % below);
    }

    bool OneAction() {
        const std::uint32_t kind = Draw(100);
        if (kind < 45) {
            const Chord& chord = Chords()[Draw(std::uint32_t(Chords().size()))];
            Count("key");
            Key(chord);
        } else if (kind < 55) {
            return TypeText(Texts()[Draw(std::uint32_t(Texts().size()))]);
        } else if (kind < 85) {
            Click();
        } else if (kind < 90) {
            Drag();
        } else {
            return MenuChoice();
        }
        return true;
    }

    void Count(const std::string& kind) {
        ++counts_[kind];
        ++step_;
    }

    void Log(const std::string& line) {
        recent_.push_back("#" + std::to_string(step_) + " " + line);
        if (recent_.size() > 25)
            recent_.pop_front();
    }

    void Key(const Chord& chord) {
        Log(chord.name);
        for (KeySym modifier : chord.modifiers)
            XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, modifier), True, CurrentTime);
        const KeyCode code = XKeysymToKeycode(display_, chord.key);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        for (auto it = chord.modifiers.rbegin(); it != chord.modifiers.rend(); ++it)
            XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, *it), False, CurrentTime);
        XFlush(display_);
    }

    // One event per character; the caller pings after the last.
    bool TypeText(const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (i > 0 && !Ping())
                return false;
            Count("typed character");
            Key({std::string(1, text[i]).c_str(), CharacterKey(text[i]), {}});
        }
        return true;
    }

    // The main window, menu bar and client area, in screen coordinates.
    struct Frame {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        int MenuHeight() const { return height - DesignedClientHeight; }
    };

    // Read afresh: the window stays where it is, but reading it also proves it is still
    // there.
    std::optional<Frame> MainFrame() {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, main_, &attributes) == 0)
            return std::nullopt;
        Frame frame;
        Window child = 0;
        XTranslateCoordinates(display_, main_, root_, 0, 0, &frame.left, &frame.top, &child);
        frame.width = attributes.width;
        frame.height = attributes.height;
        return frame;
    }

    void MoveAndClick(int x, int y, unsigned button, int clicks) {
        XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        for (int i = 0; i < clicks; ++i) {
            XTestFakeButtonEvent(display_, button, True, CurrentTime);
            XTestFakeButtonEvent(display_, button, False, CurrentTime);
        }
        XFlush(display_);
    }

    // Half the clicks land on a control, the rest anywhere around the window, where the
    // boxes and the drop-down menus also open.
    void Click() {
        const std::optional<Frame> frame = MainFrame();
        if (!frame)
            return;
        const auto [left, top, width, height] = *frame;
        const int menuHeight = frame->MenuHeight();
        static const int controls[][2] = {{124, 31},  {124, 63}, {236, 63},
                                          {116, 104}, {60, 40},  {300, 150}};
        int x = 0, y = 0;
        if (Draw(2) == 0) {
            const auto& control = controls[Draw(6)];
            x = left + control[0] + int(Draw(9)) - 4;
            y = top + menuHeight + control[1] + int(Draw(9)) - 4;
        } else {
            x = left - 40 + int(Draw(std::uint32_t(width + 80)));
            y = top - 40 + int(Draw(std::uint32_t(height + 200)));
        }
        const std::uint32_t which = Draw(10);
        const unsigned button = which < 8 ? 1 : which == 8 ? 3 : 2;
        const int clicks = Draw(6) == 0 ? 2 : 1;
        Log("click " + std::to_string(button) + " x" + std::to_string(clicks) + " at " +
            std::to_string(x - left) + "," + std::to_string(y - top));
        Count("click");
        MoveAndClick(x, y, button, clicks);
    }

    // A press in one place and the release in another: a selection in a field, or a
    // press on the button that slides off it.
    void Drag() {
        const std::optional<Frame> frame = MainFrame();
        if (!frame)
            return;
        const auto [left, top, width, height] = *frame;
        const int x1 = left + int(Draw(std::uint32_t(width)));
        const int y1 = top + int(Draw(std::uint32_t(height)));
        const int x2 = left + int(Draw(std::uint32_t(width)));
        const int y2 = top + int(Draw(std::uint32_t(height)));
        Log("drag " + std::to_string(x1 - left) + "," + std::to_string(y1 - top) + " to " +
            std::to_string(x2 - left) + "," + std::to_string(y2 - top));
        Count("drag");
        XTestFakeMotionEvent(display_, -1, x1, y1, CurrentTime);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeMotionEvent(display_, -1, (x1 + x2) / 2, (y1 + y2) / 2, CurrentTime);
        XTestFakeMotionEvent(display_, -1, x2, y2, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
    }

    // Opens Edit or Help on the menu bar, then picks a row with the mouse or a letter.
    bool MenuChoice() {
        const std::optional<Frame> frame = MainFrame();
        if (!frame)
            return true;
        const int left = frame->left;
        const int top = frame->top;
        const int menuHeight = frame->MenuHeight();
        const bool help = Draw(2) == 1;
        const int titleX = left + (help ? 62 : 21);
        Log(help ? "menu Help" : "menu Edit");
        Count("menu title");
        MoveAndClick(titleX, top + menuHeight / 2, 1, 1);
        if (!Ping())
            return false;
        if (Draw(3) == 0) {
            static const char* const letters[] = {"t", "c", "p", "a"};
            const char* letter = letters[Draw(4)];
            Count("menu letter");
            Key({letter, KeySym(letter[0]), {}});
        } else {
            const int row = int(Draw(4));
            Log("menu row " + std::to_string(row));
            Count("menu row");
            MoveAndClick(titleX + 10 + int(Draw(60)), top + menuHeight + 12 + row * 24, 1, 1);
        }
        return true;
    }

    Windows VisibleWindows() {
        Windows windows;
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, root_, &rootReturn, &parent, &children, &count) == 0)
            return windows;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display_, children[i], &attributes) == 0 ||
                attributes.map_state != IsViewable)
                continue;
            if (children[i] == main_)
                windows.hasMain = true;
            else if (attributes.override_redirect)
                ++windows.popups;
            else
                ++windows.others;
        }
        XFree(children);
        return windows;
    }

    // Sends a ping to the main window and waits for its answer, counting the windows that
    // open meanwhile.
    bool Ping() {
        const long serial = ++pings_;
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = main_;
        message.xclient.message_type = protocols_;
        message.xclient.format = 32;
        message.xclient.data.l[0] = long(ping_);
        message.xclient.data.l[1] = serial;
        message.xclient.data.l[2] = long(main_);
        XSendEvent(display_, main_, False, NoEventMask, &message);
        XFlush(display_);

        const auto giveUp = Clock::now() + PingTimeout;
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        while (Clock::now() < giveUp) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == MapNotify && event.xmap.event == root_) {
                    (event.xmap.override_redirect ? menus_ : boxes_) += 1;
                } else if (event.type == DestroyNotify && event.xdestroywindow.window == main_) {
                    return Fail("the main window was destroyed");
                } else if (event.type == ClientMessage &&
                           event.xclient.message_type == protocols_ &&
                           Atom(event.xclient.data.l[0]) == ping_ &&
                           event.xclient.data.l[1] == serial) {
                    return true;
                }
            }
            poll(&connection, 1, 50);
        }
        return Fail("the program did not answer for 10 s");
    }

    bool Fail(const std::string& why) {
        std::fprintf(stderr, "monkey: %s, at event %ld; the events before:\n", why.c_str(),
                     step_ - 1);
        for (const std::string& line : recent_)
            std::fprintf(stderr, "  %s\n", line.c_str());
        return false;
    }

    Display* display_;
    Window main_;
    Window root_ = 0;
    Atom protocols_ = 0;
    Atom ping_ = 0;
    std::mt19937 random_;
    long step_ = 1;
    long pings_ = 0;
    long boxes_ = 0;
    long menus_ = 0;
    std::map<std::string, long> counts_;
    std::deque<std::string> recent_;
};

// A window that closes between being listed and being looked at: the call that asked
// about it reports failure, which is all the monkey needs to know.
int IgnoreVanishedWindows(Display*, XErrorEvent* error) {
    if (error->error_code != BadWindow && error->error_code != BadDrawable)
        std::fprintf(stderr, "monkey: X error %d\n", error->error_code);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: monkey <main window id> <seed> <events> <seconds>\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "monkey: cannot open the display\n");
        return 1;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        std::fprintf(stderr, "monkey: the server has no XTEST extension\n");
        return 1;
    }
    XSetErrorHandler(IgnoreVanishedWindows);
    const Window main = std::strtoul(argv[1], nullptr, 0);
    const auto seed = std::uint32_t(std::strtoul(argv[2], nullptr, 0));
    const long events = std::strtol(argv[3], nullptr, 10);
    const auto deadline = Clock::now() + std::chrono::seconds(std::strtol(argv[4], nullptr, 10));

    Monkey monkey(display, main, seed);
    const bool ran = monkey.Run(events, deadline) && monkey.Settle();
    monkey.Report();
    XCloseDisplay(display);
    return ran ? 0 : 1;
}
