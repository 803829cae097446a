#pragma once

#include <cstdint>
#include <xcb/xcb.h>

// The xcb calls that the program's two direct users of the X server share: the
// clipboard's owner, asked on a connection of our own (ClipboardText), and a close
// request from outside while a box is open (OutsideClose). Everything else reaches X11
// through Qt.

// The server's atom for a name, made if it has none yet; XCB_ATOM_NONE when it does not
// answer.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name);

// The kind of an event, without the bit that marks one sent by another client.
inline uint8_t EventKind(const xcb_generic_event_t* event) {
    return event->response_type & 0x7F;
}
