#pragma once

#include <QObject>
#include <functional>

class EntryField;
class QAction;
class QKeyEvent;
class QWidget;

// Cut, Copy and Paste of the main window: they act on the entry field that has the focus
// (their target), through the field's own operations, and are enabled by these rules:
// Cut and Copy when the target has a selection, Paste when the clipboard offers text.
// The states are computed only when a drop-down menu opens, when a shortcut is tried and
// when a command is about to run; Cut and Copy never ask the clipboard, and only Paste's
// own shortcut or run asks it (ClipboardText.h says how long it may wait).
//
// The menu owns Ctrl+X, Ctrl+C and Ctrl+V: a field does not get to handle them itself,
// and when the command is disabled the key press is used up all the same.
class EditCommands : public QObject {
public:
    EditCommands(QWidget* window, std::function<EntryField*()> target, QAction* cut, QAction* copy,
                 QAction* paste);
    ~EditCommands() override;

    // All three, as a drop-down menu shows them.
    void UpdateStates();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateState(QAction* command);
    void Run(QAction* command);
    QAction* CommandForKey(const QKeyEvent* key) const;

    QWidget* window_;
    std::function<EntryField*()> target_;
    QAction* cut_;
    QAction* copy_;
    QAction* paste_;
};
