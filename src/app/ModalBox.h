#pragma once

#include <QDialog>

// A modal box of the program: a dialog frame with only the close box and no icon (not
// even its owner's); the close box, the window menu's Close and a request to end the
// program close it as cancelled; and it remembers whether it was the active window when
// it closed, which decides whether its owner gets the activation back.
class ModalBox : public QDialog {
    Q_OBJECT

public:
    explicit ModalBox(QWidget* parent);

    bool WasActiveWhenClosed() const { return activeWhenClosed_; }

    void done(int result) override;
    void reject() override;

private:
    bool activeWhenClosed_ = false;
};
