/*
 * Runs a modal box on behalf of the window active when the run object was built, then hands the
 * activation back. An event filter follows the box while its event loop runs, and its last state
 * decides whether the owner is asked for again. A request still unanswered is kept in a shared
 * pointer, which the next run's constructor falls back on.
 */
#include "ModalRun.h"

#include "ProgramState.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

QPointer<QWidget>& PendingActivation() {
    static QPointer<QWidget> window;
    return window;
}

// Follows the box's activation while it is open. Hiding the box deactivates it on the
// way out; that is its closing, not a loss of the activation, so it is not counted.
class ActivationWatch : public QObject {
public:
    explicit ActivationWatch(QDialog& box) : QObject(&box), box_(box) {
        setObjectName(QStringLiteral("ActivationWatch"));
        box.installEventFilter(this);
    }
    ~ActivationWatch() override { box_.removeEventFilter(this); }

    bool active = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate)
            active = true;
        else if (event->type() == QEvent::WindowDeactivate && !box_.isHidden())
            active = false;
        // Only observes: returning false lets the box handle the event as usual.
        return false;
    }

private:
    QDialog& box_;
};

void ReturnActivation(QWidget* window) {
    // The static makes the connection once, at the first return, however many boxes follow.
    static const QMetaObject::Connection settled = QObject::connect(
        qApp, &QGuiApplication::focusWindowChanged, qApp, [] { PendingActivation().clear(); });
    window->activateWindow();
    if (!window->isActiveWindow())
        PendingActivation() = window;
}

} // namespace

ModalRun::ModalRun() {
    if (QWidget* active = QApplication::activeWindow())
        owner_ = active;
    else
        owner_ = PendingActivation();
}

bool ModalRun::Allowed() const {
    return !ProgramEnding();
}

QWidget* ModalRun::Owner() const {
    return owner_;
}

int ModalRun::Exec(QDialog& box) {
    bool activeWhenClosed = false;
    int result = 0;
    {
        // Installed before exec() so that the activation that comes with showing the box is seen.
        // The flag is copied out before the block ends, because the watch is destroyed there.
        ActivationWatch watch(box);
        result = box.exec();
        activeWhenClosed = watch.active;
    }
    // Checked after the box's own loop, during which the program may have been told to end.
    if (owner_ != nullptr && activeWhenClosed && !ProgramEnding())
        ReturnActivation(owner_);
    return result;
}

bool WasActiveWhenClosed(const QDialog& box) {
    const QObject* watch =
        box.findChild<QObject*>(QStringLiteral("ActivationWatch"), Qt::FindDirectChildrenOnly);
    return watch != nullptr && static_cast<const ActivationWatch*>(watch)->active;
}
