#pragma once

#include "app/boxes/ModalBox.h"
#include "app/boxes/ModalResult.h"

class QFrame;
class QLabel;
class QPushButton;

// The About box: the product name, the version, the copyright notice and a line on the
// systems the program is meant for, beside the About picture. Created hidden at start-up,
// shown modally from the Help menu, hidden again (not destroyed) when closed, so that it
// reopens where it was, with the focus where it was.
class TAboutBox : public ModalBox {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent);

    // Shows the box modally and returns how it was closed. Once the program is ending it
    // shows nothing and returns cancelled.
    ModalResult ShowModal();

    QFrame* Panel1;
    QWidget* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Comments;
    QPushButton* OKButton;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FitLabelsToText();
    void Place(const QWidget* owner);

    bool shownBefore_ = false;
    bool labelsFitted_ = false;
};
