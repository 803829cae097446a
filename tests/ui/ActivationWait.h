#pragma once

// When a test may act on a box it waits for: once the box is the active window.
//
// Without a window manager the X server refuses a focus request stamped with a time older
// than its last focus change, and synthetic input does not advance the time Qt stamps
// with. So after a second the box is activated again, the way a user's click would, and
// after three the test acts on it all the same.

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

class ActivationWait {
public:
    bool Ready(QWidget* box) {
        if (box->isActiveWindow())
            return true;
        if (waiting_ != box) {
            waiting_ = box;
            waited_.start();
            retried_ = false;
        } else if (!retried_ && waited_.elapsed() > 1000) {
            box->activateWindow();
            retried_ = true;
        }
        return waited_.elapsed() > 3000;
    }

private:
    QPointer<QWidget> waiting_;
    QElapsedTimer waited_;
    bool retried_ = false;
};
