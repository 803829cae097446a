#pragma once

#include <QDialog>

// The About box: created hidden at start-up, shown modally from the Help menu, hidden
// again when closed.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent);
};

extern TAboutBox* AboutBox;
