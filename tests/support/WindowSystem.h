#pragma once

// What the window tests know of the window system under them: the frame it puts round a
// window, real key presses from the X server, and a way to see that every event the
// server has sent so far has been handled.

#include "app/platform/XcbCalls.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <xcb/xcb.h>

namespace windowtests {

// Offscreen windows have a two-pixel frame all round; on an X server without a window
// manager they have none.
inline int WindowFrame() {
    return QGuiApplication::platformName() == QLatin1String("offscreen") ? 2 : 0;
}

namespace detail {

// Sees the test's own message come back from the X server, and keeps it from Qt.
class SyncMessageFilter : public QAbstractNativeEventFilter {
public:
    SyncMessageFilter(xcb_atom_t type, quint32 serial) : type_(type), serial_(serial) {
        qApp->installNativeEventFilter(this);
    }
    ~SyncMessageFilter() override { qApp->removeNativeEventFilter(this); }

    bool seen = false;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (EventKind(event) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->type != type_ || client->data.data32[0] != serial_)
            return false;
        seen = true;
        return true;
    }

private:
    xcb_atom_t type_;
    quint32 serial_;
};

} // namespace detail

// True once the program has handled every event the window system had sent it when this
// was called, input that another program made among them. On an X server a message sent
// to one of the test's own windows comes back after every event queued before it; once
// it is seen, the events read with it are delivered too. On the offscreen platform there
// is no server: the events already posted are delivered. False if the message did not come
// back within ten seconds.
inline bool SyncWithWindowSystem(QWindow* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        QCoreApplication::processEvents();
        return true;
    }
    static quint32 serial = 0;
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t type = InternAtom(connection, "VANTREL_TEST_SYNC");
    detail::SyncMessageFilter filter(type, ++serial);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = type;
    message.data.data32[0] = serial;
    xcb_send_event(connection, false, message.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    if (!QTest::qWaitFor([&filter] { return filter.seen; }, 10000))
        return false;
    // What Qt read before the message it has queued for delivery: deliver it.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return true;
}

// Runs the application's event loop as the program does, and returns its exit code; a
// loop that nothing ends within the time given is ended with -1, so that a test waiting
// for a request to end that never comes fails instead of hanging.
inline int ExecWithin(int milliseconds) {
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    giveUp.start(milliseconds);
    return QCoreApplication::exec();
}

// Real key presses from the X server, as a user's keyboard makes them (the menu bar's Alt
// handling depends on their exact order, which synthetic events do not reproduce), and
// then handled: xdotool's last request (where the pointer is) is answered only once the
// server has made every key event, and the sync comes after them.
inline bool XKeys(QWindow* window, const QStringList& keys) {
    QProcess xdotool;
    xdotool.setStandardOutputFile(QProcess::nullDevice());
    xdotool.start(
        QStringLiteral("xdotool"),
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + keys +
            QStringList{QStringLiteral("getmouselocation")});
    if (!xdotool.waitForFinished(10000) || xdotool.exitCode() != 0)
        return false;
    return SyncWithWindowSystem(window);
}

} // namespace windowtests
