/*
 * Ends the program when a window manager's close request reaches the main window while a modal box
 * is open. A native event filter sees X11 events before Qt handles them, compares client messages
 * with two atoms looked up at construction, and passes on whatever it does not act on.
 */
#include "app/platform/OutsideClose.h"

#include "app/platform/XcbCalls.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <xcb/xcb.h>

namespace {

class OutsideCloseFilter : public QAbstractNativeEventFilter {
public:
    OutsideCloseFilter(QWidget* mainWindow, xcb_connection_t* connection)
        : mainWindow_(mainWindow), protocols_(InternAtom(connection, "WM_PROTOCOLS")),
          deleteWindow_(InternAtom(connection, "WM_DELETE_WINDOW")) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !mainWindow_)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (EventKind(event) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
        // Format 32 means the data is to be read as 32-bit words, so it is tested before
        // data32[0]. The window must match too, since the boxes receive close requests of their
        // own.
        if (client->format != 32 || client->type != protocols_ ||
            client->data.data32[0] != deleteWindow_ ||
            client->window != static_cast<xcb_window_t>(mainWindow_->winId()))
            return false;
        if (QApplication::activeModalWidget() == nullptr)
            return false; // not blocked: the main window's own close handles it
        QCoreApplication::quit();
        // Returning true stops Qt from handling the message any further.
        return true;
    }

private:
    QPointer<QWidget> mainWindow_;
    xcb_atom_t protocols_;
    xcb_atom_t deleteWindow_;
};

} // namespace

void EndOnOutsideCloseWhileBlocked(QWidget* mainWindow) {
    // Null when the application does not run on X11; no filter is installed then.
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return;
    auto* filter = new OutsideCloseFilter(mainWindow, x11->connection());
    qApp->installNativeEventFilter(filter);
    // Installing a native filter does not hand over its ownership, so it is deleted along with the
    // application object.
    QObject::connect(qApp, &QObject::destroyed, [filter] { delete filter; });
}
