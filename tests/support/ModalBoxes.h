#pragma once

// The window tests' hands on the program's modal boxes (the message box, the About box,
// the error box): act on a box once it is open and active, the way a user would; answer
// every message box and keep what each said; count the boxes shown.

#include "app/boxes/MessageBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <functional>

namespace windowtests {

// When a test may act on a box it waits for: once the box is the active window.
//
// Without a window manager the X server refuses a focus request stamped with a time older
// than its last focus change, and synthetic input does not advance the time Qt stamps
// with. So after a second the box is activated again, the way a user's click would, and
// after three the test acts on it all the same.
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

// Runs `action` on the modal box of type Box that opens next (or, with Every, on each
// one in turn) once it is shown and active. `acted` counts the boxes it ran on: a test
// that waited for a box checks it, so that a box that never came fails the test instead
// of leaving its checks unmade. A box still open five seconds after the action is closed
// by the watcher, so that the test ends instead of hanging, and `timedOut` tells.
template <typename Box> class WhenBoxOpens : public QObject {
public:
    enum Boxes { Next, Every };

    explicit WhenBoxOpens(std::function<void(Box&)> action, Boxes which = Next)
        : action_(std::move(action)), which_(which) {
        connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
        poll_.start(2);
    }

    int acted = 0;
    bool timedOut = false;

private:
    void Poll() {
        if (opened_ != nullptr && opened_->isVisible()) {
            if (actedAt_.elapsed() > 5000) {
                timedOut = true;
                opened_->done(0);
            }
            return;
        }
        opened_ = nullptr;
        if (which_ == Next && acted > 0) {
            poll_.stop();
            return;
        }
        auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || !activation_.Ready(box))
            return;
        ++acted;
        opened_ = box;
        actedAt_.start();
        action_(*box);
    }

    std::function<void(Box&)> action_;
    Boxes which_;
    QTimer poll_;
    QElapsedTimer actedAt_;
    QPointer<Box> opened_;
    ActivationWait activation_;
};

// Answers every message box the program opens, the way a user does (a key press on the
// box), and records what each one said.
class BoxAnswerer : public QObject {
public:
    explicit BoxAnswerer(Qt::Key answer = Qt::Key_Return)
        : answer_(answer),
          watcher_([this](TMessageForm& box) { Answer(box); }, WhenBoxOpens<TMessageForm>::Every) {}

    QStringList messages;
    // Called with each box before it is answered; may look at the program meanwhile.
    std::function<void(TMessageForm&)> onOpen;
    int MostAtOnce() const { return counter_.mostAtOnce; }

private:
    void Answer(TMessageForm& box) {
        messages << box.findChild<QLabel*>(QStringLiteral("Message"))->text();
        if (onOpen)
            onOpen(box);
        QTest::keyClick(box.windowHandle(), answer_);
    }

    Qt::Key answer_;
    BoxCounter<TMessageForm> counter_;
    WhenBoxOpens<TMessageForm> watcher_;
};

} // namespace windowtests
