/*
 * Computes box positions in two steps: the client size is grown by the owner's frame margins, then
 * centred on the owner's screen.
 */
#include "app/boxes/BoxPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

QPoint CentredOnScreen(QSize outerSize, const QRect& screen) {
    // On a 1920 wide screen a 400 wide box gets 760; a 2000 wide one would get -40, which becomes
    // 0.
    const int left = std::max(0, (screen.width() - outerSize.width()) / 2);
    const int top = std::max(0, (screen.height() - outerSize.height()) / 2);
    return screen.topLeft() + QPoint(left, top);
}

QPoint KeptInside(QPoint topLeft, QSize outerSize, const QRect& area) {
    // QRect::right() is left + width - 1, hence the + 1. With an area from 0 to 1919 and a width
    // of 400, x = 1700 becomes 1520. The left and top limits are applied last, so they win when
    // the window does not fit.
    const int x = std::min(topLeft.x(), area.right() + 1 - outerSize.width());
    const int y = std::min(topLeft.y(), area.bottom() + 1 - outerSize.height());
    return QPoint(std::max(area.left(), x), std::max(area.top(), y));
}

QScreen* ScreenOfOwner(const QWidget* owner) {
    if (owner != nullptr && owner->screen() != nullptr)
        return owner->screen();
    return QGuiApplication::primaryScreen();
}

QMargins ExpectedFrameMargins(const QWidget* owner) {
    if (owner != nullptr && owner->windowHandle() != nullptr)
        return owner->windowHandle()->frameMargins();
    return {};
}

QPoint CentredForOwner(QSize clientSize, const QWidget* owner) {
    return CentredOnScreen(clientSize.grownBy(ExpectedFrameMargins(owner)),
                           ScreenOfOwner(owner)->geometry());
}
