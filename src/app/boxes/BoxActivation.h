#pragma once

#include <QObject>

class QDialog;

// Whether a modal box holds the activation: it does from the moment it becomes the active
// window until another window takes the activation from it while it is open. Hiding the
// box deactivates it on the way out; that is its closing, not a loss of the activation,
// so once closed the box reads as it was when it began to close. Each showing starts
// without the activation.
class BoxActivation : public QObject {
public:
    explicit BoxActivation(QDialog& box);
    ~BoxActivation() override;
    BoxActivation(const BoxActivation&) = delete;
    BoxActivation& operator=(const BoxActivation&) = delete;

    bool Active() const { return active_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDialog& box_;
    bool active_ = false;
};
