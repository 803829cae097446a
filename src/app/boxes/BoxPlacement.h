#pragma once

// Where a modal box goes on the screen: centred on the screen of the window it belongs
// to, frame included.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// The top-left corner of a window of the given outer size (frame included) centred on a
// screen, never left of or above the screen's own corner.
QPoint CentredOnScreen(QSize outerSize, const QRect& screen);

// The top-left corner nearest to the one given that keeps a window of the given outer size
// (frame included) wholly inside an area, when it fits there.
QPoint KeptInside(QPoint topLeft, QSize outerSize, const QRect& area);

// The screen of the window a box belongs to; the primary screen when there is none.
QScreen* ScreenOfOwner(const QWidget* owner);

// A box's frame is known only once it is shown; its owner's frame, drawn by the same
// window manager, is the best guess before that.
QMargins ExpectedFrameMargins(const QWidget* owner);

// Where a box with this client size goes when centred on its owner's screen.
QPoint CentredForOwner(QSize clientSize, const QWidget* owner);
