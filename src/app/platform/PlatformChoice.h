#pragma once

// Which of Qt's window-system platforms the program runs on. Its windows are built and
// tested on X11: on a Wayland desktop, which runs an X server (XWayland) beside the
// compositor, Qt is asked for X11 first, and for Wayland only when no X server can be
// reached. A platform the user names (QT_QPA_PLATFORM, or -platform on the command line)
// is left as it is.
void PreferX11UnlessNamed(int argc, char** argv);

// Whether the user names a platform: QT_QPA_PLATFORM, or -platform on the command line.
bool PlatformNamed(int argc, char** argv);
