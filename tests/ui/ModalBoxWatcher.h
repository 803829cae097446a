#pragma once

// Test support for the program's modal boxes: acts on a box once it is open, the way a
// user would, and counts the boxes that appear.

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
            if (!box->isActiveWindow() && !ActivateIfIgnored(box))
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

    // Without a window manager the X server refuses a focus request stamped with a time
    // older than its last focus change, and synthetic input does not advance the time Qt
    // stamps with. After a second the box is activated again, the way a user's click
    // would; after three the keys go to it all the same. True when the test may act.
    bool ActivateIfIgnored(Box* box) {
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

    std::function<void(Box&)> action_;
    QTimer poll_;
    QElapsedTimer clock_;
    QElapsedTimer waited_;
    QPointer<Box> opened_;
    QPointer<Box> waiting_;
    bool retried_ = false;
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
