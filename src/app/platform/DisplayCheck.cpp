/*
 * Looks through the screens for one with too few colours and words the message for the first it
 * finds; a depth of 15 passes, 8 does not.
 */
#include "app/platform/DisplayCheck.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
constexpr int LeastDepth = 15;
}

QString WhyTheDisplayCannotShowTheWindows() {
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->depth() >= LeastDepth)
            continue;
        return QStringLiteral("the display's colour depth of %1 bits per pixel is too low: it "
                              "needs at least %2 (thousands of colours or more)")
            .arg(screen->depth())
            .arg(LeastDepth);
    }
    return QString();
}
