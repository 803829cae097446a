#include "app/platform/PlatformChoice.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstring>

bool PlatformNamed(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    for (int index = 1; index < argc; ++index)
        if (std::strcmp(argv[index], "-platform") == 0 ||
            std::strcmp(argv[index], "--platform") == 0)
            return true;
    return false;
}

void PreferX11UnlessNamed(int argc, char** argv) {
    if (PlatformNamed(argc, argv) || qEnvironmentVariableIsEmpty("DISPLAY"))
        return; // no X server named: Qt's own choice
    // Qt takes the first of the list that it can start: X11 unless its server cannot be
    // reached, then Wayland, when a compositor is named.
    qputenv("QT_QPA_PLATFORM",
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "xcb;wayland");
}
