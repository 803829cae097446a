#include "windows/EntryField.h"

#include "app/platform/ClipboardText.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <limits>

namespace {

QString FirstLine(const QString& text) {
    const qsizetype lineBreak = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return lineBreak < 0 ? text : text.left(lineBreak);
}

// The line edit's menu names its rows by their captions only, in the line edit's words,
// followed by a tab and the shortcut where the desktop shows shortcuts in menus.
QAction* PasteRowOf(const QMenu& menu) {
    const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* row : menu.actions())
        if (row->text().section(QLatin1Char('\t'), 0, 0) == caption)
            return row;
    return nullptr;
}

} // namespace

EntryField::EntryField(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    // A field holds whatever is typed or pasted, however long: the checks judge it, and
    // nothing is cut off silently.
    setMaxLength(std::numeric_limits<int>::max());
}

void EntryField::Enter(Qt::FocusReason reason) {
    if (reason != Qt::MouseFocusReason)
        selectAll();
}

void EntryField::Paste() {
    if (isReadOnly())
        return;
    const QString line = FirstLine(ClipboardText());
    if (!line.isEmpty())
        insert(line);
}

// Paste's keys other than the menu's Ctrl+V (Shift+Insert) paste the same single line.
void EntryField::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// The line edit's own menu, whose Paste pastes the single line too.
void EntryField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = PasteRowOf(*menu)) {
        paste->disconnect();
        connect(paste, &QAction::triggered, this, &EntryField::Paste);
    }
    menu->popup(event->globalPos());
}

bool EntryField::event(QEvent* event) {
    // A line edit drops the selection of an unfocused field shortly after its window is
    // activated; here a field keeps it, as a check may have selected the text while a
    // message box held the activation.
    if (event->type() == QEvent::WindowActivate)
        return QWidget::event(event);
    return QLineEdit::event(event);
}

void EntryField::focusInEvent(QFocusEvent* event) {
    // The selection belongs to the program's rules, not to the reason of the focus-in.
    QFocusEvent neutral(QEvent::FocusIn, Qt::OtherFocusReason);
    QLineEdit::focusInEvent(event->reason() == Qt::MouseFocusReason ? event : &neutral);
}

void EntryField::focusOutEvent(QFocusEvent* event) {
    // The menu bar taking the keyboard is no move of the focus for the window's rules;
    // the line edit would otherwise drop its selection there.
    if (event->reason() == Qt::MenuBarFocusReason) {
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QLineEdit::focusOutEvent(&popup);
        return;
    }
    QLineEdit::focusOutEvent(event);
}

// X11's primary selection is not one of the program's commands: a middle click pastes
// nothing.
void EntryField::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        event->ignore();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void EntryField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
