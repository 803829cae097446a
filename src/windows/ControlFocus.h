#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

class QMenuBar;
class QWidget;

// The enter and exit events of a window's controls, as a classic dialog has them.
//
// The window considers one control entered. When the focus moves to another of its
// controls, the entered control's exit handler runs first: after the new control already
// holds the focus, before it is entered. If the handler moves the focus itself (a failing
// check takes it back), the move is abandoned and the control that was to receive the
// focus is never entered. The focus changes an exit handler makes follow the same rules,
// so handlers nest.
//
// Window activation, popups and the menu bar move no focus in this sense: the entered
// control stays entered and no handler runs. A mouse press whose focus move was
// abandoned never reaches its control.
class ControlFocus : public QObject {
public:
    using EnterHandler = std::function<void(QWidget* control, Qt::FocusReason reason)>;

    ControlFocus(QWidget* window, EnterHandler onEnter);
    ~ControlFocus() override;

    void SetExitHandler(QWidget* control, std::function<void()> handler);

    // The control the window starts with; it counts as entered.
    void Start(QWidget* first);
    // From now on nothing is entered or left: the window is closing.
    void Stop();

    QWidget* Entered() const { return entered_; }

    // Moves the focus to a control the way the program does. Nothing happens when the
    // control holds the focus already.
    void FocusControl(QWidget* control);

    // One of the window's menus has closed. When that leaves the keyboard with a menu bar
    // that is neither open nor being navigated (a menu opened by its Alt shortcut, then
    // closed by a click on the bar), the entered control gets it back: the menus never
    // take the focus away from it for good.
    void MenuClosed(QMenuBar* bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FocusLeft(QWidget* widget, Qt::FocusReason reason);
    bool IsStalePress(const QWidget* widget) const;
    void FocusMoved(Qt::FocusReason reason);
    bool IsOwnControl(const QWidget* widget) const;

    QWidget* window_;
    EnterHandler onEnter_;
    std::map<const QWidget*, std::function<void()>> exitHandlers_;
    QPointer<QWidget> entered_;
    bool stopped_ = false;
};
