/*
 * Lets boxes opened in quick succession return to one window: a request not yet granted is kept in
 * a shared pointer, read when the program has no active window and cleared at the next focus
 * change.
 */
#include "ModalActivation.h"

#include "Application.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

QPointer<QWidget>& PendingActivation() {
    static QPointer<QWidget> window;
    return window;
}

} // namespace

QWidget* WindowActiveBeforeBox() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return PendingActivation();
}

void ReturnActivation(QWidget* window, bool boxWasActive) {
    if (window == nullptr || !boxWasActive || Application::Terminated())
        return;
    static const QMetaObject::Connection settled = QObject::connect(
        qApp, &QGuiApplication::focusWindowChanged, qApp, [] { PendingActivation().clear(); });
    window->activateWindow();
    // Stored only while the request is outstanding; a window that is active already needs no
    // record.
    if (!window->isActiveWindow())
        PendingActivation() = window;
}
