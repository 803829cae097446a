#pragma once

#include "app/boxes/BoxActivation.h"

#include <QDialog>

// A modal box of the program: a dialog frame with only the close box and no icon (not
// even its owner's); the close box, the window menu's Close and a request to end the
// program close it as cancelled.
class ModalBox : public QDialog {
    Q_OBJECT

public:
    explicit ModalBox(QWidget* parent);

    void reject() override;

    // Whether the box holds the activation, or held it when it began to close.
    const BoxActivation& Activation() const { return activation_; }

private:
    BoxActivation activation_;
};
