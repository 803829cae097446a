#include "ErrorBox.h"

#include "Application.h"

#include <QMessageBox>

void ShowErrorBox(const QString& text) {
    if (Application::Terminated())
        return;
    QMessageBox box(QMessageBox::Critical, Application::Title(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}
