#include "windows/ControlFocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QWidget>
#include <QWindow>

ControlFocus::ControlFocus(QWidget* window, EnterHandler onEnter)
    : QObject(window), window_(window), onEnter_(std::move(onEnter)) {
    // Application-wide: a focus move can leave from a widget that is not one of the
    // controls, such as the menu bar after Alt was tapped.
    qApp->installEventFilter(this);
}

ControlFocus::~ControlFocus() {
    qApp->removeEventFilter(this);
}

void ControlFocus::SetExitHandler(QWidget* control, std::function<void()> handler) {
    exitHandlers_[control] = std::move(handler);
}

void ControlFocus::Start(QWidget* first) {
    entered_ = first;
    first->setFocus(Qt::OtherFocusReason);
    onEnter_(first, Qt::OtherFocusReason);

    // An inactive window moves its focus child without focus events: after a message
    // box has closed and before the window system has activated the window again, or on
    // an X server whose pointer gives keys to a window that is not active.
    window_->winId();
    connect(window_->windowHandle(), &QWindow::focusObjectChanged, this, [this] {
        if (!window_->isActiveWindow())
            FocusMoved(QGuiApplication::mouseButtons() != Qt::NoButton ? Qt::MouseFocusReason
                                                                       : Qt::OtherFocusReason);
    });
}

void ControlFocus::Stop() {
    stopped_ = true;
}

bool ControlFocus::IsOwnControl(const QWidget* widget) const {
    return widget != nullptr && widget != window_ && widget->window() == window_ &&
           widget->focusPolicy() != Qt::NoFocus;
}

void ControlFocus::FocusControl(QWidget* control) {
    if (stopped_ || window_->focusWidget() == control)
        return;
    control->setFocus(Qt::OtherFocusReason);
    // Back in the control that never stopped being entered (the move that ran the check
    // is abandoned): it is entered again, text selected.
    if (window_->focusWidget() == control && entered_ == control)
        onEnter_(control, Qt::OtherFocusReason);
}

void ControlFocus::MenuClosed(QMenuBar* bar) {
    // Once the menu is gone and the bar has settled into its new state.
    QMetaObject::invokeMethod(
        this,
        [this, bar = QPointer<QMenuBar>(bar)] {
            if (stopped_ || bar == nullptr || entered_ == nullptr ||
                window_->focusWidget() != bar || QApplication::activePopupWidget() != nullptr ||
                bar->activeAction() != nullptr)
                return;
            entered_->setFocus(Qt::MenuBarFocusReason);
        },
        Qt::QueuedConnection);
}

bool ControlFocus::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusOut && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonDblClick)
        return false;
    if (stopped_ || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window_)
        return false;
    if (type == QEvent::FocusOut)
        return FocusLeft(widget, static_cast<QFocusEvent*>(event)->reason());
    return IsStalePress(widget);
}

bool ControlFocus::FocusLeft(QWidget* widget, Qt::FocusReason reason) {
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::MenuBarFocusReason)
        return false;

    FocusMoved(reason);
    // When the exit handler took the focus back into the control being left, that
    // control holds the focus again: this focus-out is out of date and must not reach it
    // (a line edit would drop the selection the handler has just made).
    return window_->focusWidget() == widget && widget == entered_;
}

// A press gives its control the focus before the control sees it. When that ran a check
// which took the focus back, the move is abandoned, and so is the press: the control must
// not act on it (no click, no caret placed, no button left down).
bool ControlFocus::IsStalePress(const QWidget* widget) const {
    return IsOwnControl(widget) && (widget->focusPolicy() & Qt::ClickFocus) &&
           window_->focusWidget() != widget;
}

void ControlFocus::FocusMoved(Qt::FocusReason reason) {
    QWidget* target = window_->focusWidget();
    if (stopped_ || target == entered_ || !IsOwnControl(target))
        return;

    if (const auto handler = exitHandlers_.find(entered_.data()); handler != exitHandlers_.end())
        handler->second();

    if (stopped_ || window_->focusWidget() != target)
        return; // the handler moved the focus: this move is abandoned
    entered_ = target;
    onEnter_(target, reason);
}
