/*
 * Picks the owner at construction, runs the box, and afterwards asks for the owner's activation if
 * the box's record still says active. Requests not granted at once are left in a shared pointer
 * for the next run's constructor, until the focus window changes.
 */
#include "app/boxes/ModalRun.h"

#include "app/boxes/BoxActivation.h"
#include "app/program/ProgramState.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <QWindow>

namespace {

QPointer<QWidget>& PendingActivation() {
    static QPointer<QWidget> window;
    return window;
}

void ReturnActivation(QWidget* window) {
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

int ModalRun::Exec(QDialog& box, const BoxActivation& activation) {
    const int result = box.exec();
    // The owner is tested again here because its QPointer turns null if that window was deleted
    // while the box was open.
    if (owner_ != nullptr && activation.Active() && !ProgramEnding())
        ReturnActivation(owner_);
    return result;
}
