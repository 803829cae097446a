#include "app/boxes/ErrorBox.h"

#include "app/boxes/BoxActivation.h"
#include "app/boxes/ModalRun.h"
#include "app/program/ProgramState.h"

#include <QMessageBox>

void ShowErrorBox(const QString& text) {
    // On standard error too, where a terminal or a session log keeps it after the box
    // is gone, and where it is written even when the box no longer may be.
    qWarning("Vantrel: error: %s", qUtf8Printable(text));
    ModalRun run;
    if (!run.Allowed())
        return;
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, run.Owner());
    box.setObjectName(QStringLiteral("ErrorForm"));
    const BoxActivation activation(box);
    run.Exec(box, activation);
}
