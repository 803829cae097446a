#pragma once

class QWidget;

// Which window a modal box returns the activation to when it closes.
//
// The window system answers an activation request later. A box opened before it has
// answered (the next message of the same handler) must still return to the window asked
// for, so that window counts as active until the active window next changes.

// The active window, or the one whose activation is still pending.
QWidget* WindowActiveBeforeBox();

// Asks for a window to be active again after a box that was itself active has closed.
void ReturnActivation(QWidget* window);
