#pragma once

// Test support for the program's modal boxes: acts on a box once it is open, the way a
// user would, and counts the boxes that appear.

#include "ActivationWait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `action` on the next modal box of type Box once it is shown and active. Should the
// box not be closed within five seconds, the watcher closes it so that the test ends
// instead of hanging, and `timedOut` tells.
template <typename Box> class WhenBoxOpens : public QObject {
public:
    explicit WhenBoxOpens(std::function<void(Box&)> action) : action_(std::move(action)) {
        connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
        poll_.start(5);
        clock_.start();
    }

    bool acted = false;
    bool timedOut = false;

private:
    void Poll() {
        auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
        if (!acted) {
            if (box == nullptr || !box->isVisible())
                return;
            if (!activation_.Ready(box))
                return;
            acted = true;
            opened_ = box;
            action_(*box);
            return;
        }
        if (opened_ && opened_->isVisible() && clock_.elapsed() > 5000) {
            timedOut = true;
            opened_->done(0);
        }
        if (!opened_ || !opened_->isVisible())
            poll_.stop();
    }

    std::function<void(Box&)> action_;
    QTimer poll_;
    QElapsedTimer clock_;
    QPointer<Box> opened_;
    ActivationWait activation_;
};

// Counts the boxes of type Box that are shown, and the most that were visible at once.
template <typename Box> class BoxCounter : public QObject {
public:
    BoxCounter() { qApp->installEventFilter(this); }
    ~BoxCounter() override { qApp->removeEventFilter(this); }

    int shown = 0;
    int mostAtOnce = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<Box*>(watched) != nullptr) {
            ++shown;
            int visible = 0;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (qobject_cast<Box*>(window) != nullptr && window->isVisible())
                    ++visible;
            mostAtOnce = std::max(mostAtOnce, visible);
        }
        return false;
    }
};
