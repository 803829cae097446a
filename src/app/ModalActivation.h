#pragma once

class QWidget;

// Which window a modal box returns the activation to when it closes.
//
// The window system answers an activation request later. A box opened before it has
// answered (the next message of the same handler) must still return to the window asked
// for, so that window counts as active until the active window next changes.

// The active window, or the one whose activation is still pending.
QWidget* WindowActiveBeforeBox();

// After a box has closed: asks for the window that was active before it to be active
// again, provided the box itself was still the active window when it closed (the user
// may have switched to another program) and the program is not ending.
void ReturnActivation(QWidget* window, bool boxWasActive);
