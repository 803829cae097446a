#pragma once

#include <QLineEdit>

// An entry field of the main window. It keeps its selection where a classic edit control
// does (window activation, the menu bar taking the keyboard), holds text of any length,
// and takes nothing from X11's primary selection.
class EntryField : public QLineEdit {
public:
    EntryField(const QString& text, QWidget* parent);

    // Entered by the keyboard or by the program: the whole text is selected. Entered by
    // a mouse click: the click itself places the caret.
    void Enter(Qt::FocusReason reason);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
