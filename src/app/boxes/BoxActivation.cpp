/*
 * Keeps one flag up to date by filtering the box's events, and lets each event through to the box.
 */
#include "app/boxes/BoxActivation.h"

#include <QDialog>
#include <QEvent>

BoxActivation::BoxActivation(QDialog& box) : box_(box) {
    box.installEventFilter(this);
}

BoxActivation::~BoxActivation() {
    box_.removeEventFilter(this);
}

bool BoxActivation::eventFilter(QObject*, QEvent* event) {
    // A spontaneous show comes from the window system, such as a restore from minimised, and does
    // not start a new showing.
    if (event->type() == QEvent::Show && !event->spontaneous())
        active_ = false;
    else if (event->type() == QEvent::WindowActivate)
        active_ = true;
    else if (event->type() == QEvent::WindowDeactivate && !box_.isHidden())
        active_ = false;
    return false;
}
