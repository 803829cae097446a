/*
 * Sees the menu's key presses before the menu does and swallows a letter only when the rows whose
 * mnemonic matches it are all disabled.
 */
#include "windows/MenuLetters.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

// The menu is also the parent, so it deletes this filter and menu_ stays valid.
MenuLetters::MenuLetters(QMenu* menu) : QObject(menu), menu_(menu) {
    menu->installEventFilter(this);
}

bool MenuLetters::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->modifiers() & ~(Qt::ShiftModifier | Qt::AltModifier) || key->text().isEmpty())
        return false;
    const QChar letter = key->text().at(0).toUpper();
    bool matched = false;
    for (const QAction* row : menu_->actions()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(row->text());
        if (mnemonic.isEmpty() || QChar(mnemonic[0].key()).toUpper() != letter)
            continue;
        // One enabled match is enough, even after disabled ones.
        if (row->isEnabled())
            return false; // Qt chooses it
        matched = true;
    }
    if (!matched)
        return false;
    menu_->close();
    return true;
}
