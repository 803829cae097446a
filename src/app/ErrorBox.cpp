#include "ErrorBox.h"

#include "Application.h"
#include "ModalActivation.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDebug>
#include <QMessageBox>
#include <QPointer>

namespace {

class ErrorForm : public QMessageBox {
public:
    ErrorForm(const QString& text, QWidget* parent)
        : QMessageBox(QMessageBox::Critical, Application::Title(), text, QMessageBox::Ok, parent) {
        setObjectName(QStringLiteral("ErrorForm"));
        // The button closes the box without passing through done().
        connect(this, &QMessageBox::buttonClicked, this, [this] { NoteActivation(); });
    }
    bool WasActiveWhenClosed() const { return activeWhenClosed_; }

protected:
    void closeEvent(QCloseEvent* event) override {
        NoteActivation();
        QMessageBox::closeEvent(event);
    }

private:
    void NoteActivation() { activeWhenClosed_ = isActiveWindow(); }
    bool activeWhenClosed_ = false;
};

} // namespace

void ShowErrorBox(const QString& text) {
    // On standard error too, where a terminal or a session log keeps it after the box
    // is gone, and where it is written even when the box no longer may be.
    qWarning("Vantrel: error: %s", qUtf8Printable(text));
    if (Application::Terminated())
        return;
    const QPointer<QWidget> previouslyActive = WindowActiveBeforeBox();
    ErrorForm box(text, previouslyActive);
    box.exec();
    ReturnActivation(previouslyActive, box.WasActiveWhenClosed());
}
