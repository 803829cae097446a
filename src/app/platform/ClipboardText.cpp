#include "app/platform/ClipboardText.h"

#include "app/platform/XcbCalls.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdlib>
#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace {

constexpr int AnswerTimeMs = 500;

enum class Owner {
    Answers, // ask Qt
    None,    // no owner, or one that does not answer: no text
};

// The other end of the X11 clipboard, seen from a connection of our own, so that waiting
// for an owner's answer never holds up Qt's.
class ClipboardOwner {
public:
    ClipboardOwner() { Connect(); }
    ~ClipboardOwner() {
        if (connection_ != nullptr)
            xcb_disconnect(connection_);
    }
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    Owner Ask() {
        if (connection_ == nullptr)
            return Owner::Answers; // no connection of our own: Qt decides, as it would
        NoteChangesOfHands();
        const xcb_window_t owner = CurrentOwner();
        if (owner == XCB_NONE || owner == silentOwner_)
            return Owner::None;
        if (AnswersWithinTime())
            return Owner::Answers;
        silentOwner_ = owner;
        return Owner::None;
    }

private:
    void Connect() {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection) != 0) {
            xcb_disconnect(connection);
            return;
        }
        const xcb_query_extension_reply_t* xfixes =
            xcb_get_extension_data(connection, &xcb_xfixes_id);
        if (xfixes == nullptr || !xfixes->present) {
            xcb_disconnect(connection);
            return;
        }
        std::free(xcb_xfixes_query_version_reply(
            connection, xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, 0),
            nullptr));
        connection_ = connection;
        xfixesEvent_ = xfixes->first_event;
        clipboard_ = InternAtom(connection, "CLIPBOARD");
        targets_ = InternAtom(connection, "TARGETS");
        property_ = InternAtom(connection, "VANTREL_CLIPBOARD_TARGETS");

        // An unmapped window to receive the answers and the notices of new owners.
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        window_ = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_xfixes_select_selection_input(
            connection, window_, clipboard_,
            XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        xcb_flush(connection);
    }

    // Any notice that the clipboard has changed hands since the last question forgets
    // the owner that did not answer; late answers to old questions are dropped.
    void NoteChangesOfHands() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if (IsChangeOfHands(event))
                silentOwner_ = XCB_NONE;
            std::free(event);
        }
    }

    bool IsChangeOfHands(const xcb_generic_event_t* event) const {
        return EventKind(event) == xfixesEvent_ + XCB_XFIXES_SELECTION_NOTIFY;
    }

    xcb_window_t CurrentOwner() {
        xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, clipboard_), nullptr);
        const xcb_window_t owner = reply != nullptr ? reply->owner : xcb_window_t(XCB_NONE);
        std::free(reply);
        return owner;
    }

    // Asks the owner for the formats it offers and waits for its answer, whatever it is.
    bool AnswersWithinTime() {
        xcb_delete_property(connection_, window_, property_);
        xcb_convert_selection(connection_, window_, clipboard_, targets_, property_,
                              XCB_CURRENT_TIME);
        xcb_flush(connection_);
        const QDeadlineTimer deadline(AnswerTimeMs);
        while (!deadline.hasExpired()) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool answer = EventKind(event) == XCB_SELECTION_NOTIFY;
                if (IsChangeOfHands(event))
                    silentOwner_ = XCB_NONE;
                std::free(event);
                if (answer) {
                    xcb_delete_property(connection_, window_, property_);
                    xcb_flush(connection_);
                    return true;
                }
            }
            if (xcb_connection_has_error(connection_) != 0)
                return true; // our connection failed, not the owner: Qt decides
            pollfd readable = {xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&readable, 1, static_cast<int>(deadline.remainingTime()));
        }
        return false;
    }

    xcb_connection_t* connection_ = nullptr;
    uint8_t xfixesEvent_ = 0;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE;
    xcb_atom_t targets_ = XCB_ATOM_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
    xcb_window_t window_ = XCB_NONE;
    xcb_window_t silentOwner_ = XCB_NONE;
};

Owner ClipboardOwnerNow() {
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        QGuiApplication::clipboard()->ownsClipboard())
        return Owner::Answers;
    static ClipboardOwner owner;
    return owner.Ask();
}

} // namespace

bool ClipboardOffersText() {
    if (ClipboardOwnerNow() == Owner::None)
        return false;
    const QMimeData* contents = QGuiApplication::clipboard()->mimeData();
    return contents != nullptr && contents->hasText();
}

QString ClipboardText() {
    if (ClipboardOwnerNow() == Owner::None)
        return QString();
    return QGuiApplication::clipboard()->text();
}
