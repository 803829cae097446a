#pragma once

#include <QLineEdit>

// An entry field of the main window. It keeps its selection where a classic edit control
// does (window activation, the menu bar taking the keyboard), holds text of any length,
// pastes a single line, and takes nothing from X11's primary selection.
class EntryField : public QLineEdit {
public:
    EntryField(const QString& text, QWidget* parent);

    // Entered by the keyboard or by the program: the whole text is selected. Entered by
    // a mouse click: the click itself places the caret.
    void Enter(Qt::FocusReason reason);

    // The field's own paste, as a single-line field does it: the clipboard's text up to
    // its first line break (CR, LF or CR LF) replaces the selection or goes in at the
    // caret. A text that starts with a line break pastes nothing, and so does a read-only
    // field. Everything else is pasted as it is; the checks judge it.
    void Paste();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
