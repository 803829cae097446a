#pragma once

// Starting Qt's window-system platform, or saying in one line why it cannot start.
//
// Without a display Qt writes its own advice ("reinstalling the application may fix this
// problem") and aborts with a core dump. The program says instead what is missing and
// exits with status 1.

#include <QtGlobal>

// Why no display can be opened, known before Qt starts: no platform named (PlatformNamed)
// and neither DISPLAY nor WAYLAND_DISPLAY set. Empty when Qt may try.
QByteArray WhyNoDisplayIsNamed(int argc, char** argv);

// While one lives, a failure of Qt to start its platform ends the program with status 1
// and one line on standard error, "<program>: cannot open the window: " and the reason Qt
// gave first (such as "could not connect to display :9"). The platform's messages are held
// back meanwhile, and handed on when it has started.
class PlatformStartReport {
public:
    explicit PlatformStartReport(const char* program);
    ~PlatformStartReport();
    PlatformStartReport(const PlatformStartReport&) = delete;
    PlatformStartReport& operator=(const PlatformStartReport&) = delete;
};
