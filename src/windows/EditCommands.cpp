#include "windows/EditCommands.h"

#include "app/platform/ClipboardText.h"
#include "windows/EntryField.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

EditCommands::EditCommands(QWidget* window, std::function<EntryField*()> target, QAction* cut,
                           QAction* copy, QAction* paste)
    : QObject(window), window_(window), target_(std::move(target)), cut_(cut), copy_(copy),
      paste_(paste) {
    for (QAction* command : {cut_, copy_, paste_})
        connect(command, &QAction::triggered, this, [this, command] { Run(command); });
    qApp->installEventFilter(this);
}

EditCommands::~EditCommands() {
    qApp->removeEventFilter(this);
}

void EditCommands::UpdateStates() {
    for (QAction* command : {cut_, copy_, paste_})
        UpdateState(command);
}

void EditCommands::UpdateState(QAction* command) {
    const EntryField* target = target_();
    if (target == nullptr)
        command->setEnabled(false);
    else if (command == paste_)
        command->setEnabled(ClipboardOffersText());
    else
        command->setEnabled(target->hasSelectedText());
}

// The field's own operation and nothing else. A read-only field keeps its text: as with
// its own keys, Cut and Paste do nothing there.
void EditCommands::Run(QAction* command) {
    UpdateState(command);
    EntryField* target = target_();
    if (!command->isEnabled() || target == nullptr)
        return;
    if (command == copy_)
        target->copy();
    else if (target->isReadOnly())
        return;
    else if (command == cut_)
        target->cut();
    else
        target->Paste();
}

QAction* EditCommands::CommandForKey(const QKeyEvent* key) const {
    const QKeySequence pressed(key->keyCombination());
    for (QAction* command : {cut_, copy_, paste_})
        if (command->shortcut() == pressed)
            return command;
    return nullptr;
}

bool EditCommands::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != window_)
        return false;
    QAction* command = CommandForKey(static_cast<QKeyEvent*>(event));
    if (command == nullptr)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Refused to the field, so that the shortcut reaches the menu if it is enabled.
        UpdateState(command);
        event->ignore();
        return true;
    }
    // The command was disabled when its shortcut was tried: the key is used up.
    return true;
}
