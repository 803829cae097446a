#pragma once

#include <QPointer>

class BoxActivation;
class QDialog;
class QWidget;

// How the program runs each of its modal boxes: the message box, the error box and the
// About box.
//
// Nothing is shown once the program has been told to end. Otherwise the box belongs to
// the window that is active now, runs its own event loop, and when it closes while it is
// still the active window, that window is asked to be active again. A box that lost the
// activation to another program (the user switched away) leaves it there.
//
// The window system answers an activation request later. A box opened before it has
// answered (the next message of the same handler) still belongs to the window asked for,
// so that window counts as active until the active window next changes.
class ModalRun {
public:
    ModalRun();

    // False once the program is ending: the box is not to be shown.
    bool Allowed() const;
    // The window the box belongs to: the active one, or the one whose activation is
    // still pending; null when there is none.
    QWidget* Owner() const;

    // Runs the box modally and gives the activation back if the box held it when it
    // closed (its own activation record tells); returns the box's result.
    int Exec(QDialog& box, const BoxActivation& activation);

private:
    QPointer<QWidget> owner_;
};
