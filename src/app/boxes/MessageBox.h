#pragma once

#include "app/boxes/ModalBox.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

// The program's message box: the application title as caption, one block of text and a
// single OK button, no icon and no sound. Built anew for every message.
class TMessageForm : public ModalBox {
    Q_OBJECT

public:
    TMessageForm(const QString& text, QWidget* parent);

    // The font the box is drawn in: the desktop's message-box font as Qt reports it.
    static QFont BoxFont();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LayOut(const QString& text);

    QLabel* message_;
    QPushButton* ok_;
};

// Shows one message in a modal box and returns when the user has dismissed it and the
// box is gone. Once the program has been told to end it shows nothing.
void ShowMessageBox(const QString& text);
