#pragma once

#include <QObject>

class QMenu;

// In an open drop-down menu, a letter whose only matching rows are disabled closes the
// menu and runs nothing (Qt would leave the menu open).
class MenuLetters : public QObject {
public:
    explicit MenuLetters(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* menu_;
};
