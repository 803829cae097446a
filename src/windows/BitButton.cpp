#include "windows/BitButton.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
constexpr int GlyphSpacing = 4;
}

BitButton::BitButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    // Only the left mouse button takes the focus to the button (mousePressEvent); Qt
    // would give it on a press of any button.
    setFocusPolicy(Qt::TabFocus);
}

void BitButton::SetGlyphs(const QPixmap& normal, const QPixmap& disabled) {
    normalGlyph_ = normal;
    disabledGlyph_ = disabled;
    update();
}

QRect BitButton::CaptionRect() const {
    const QRect text = style()->itemTextRect(fontMetrics(), rect(), Qt::TextShowMnemonic,
                                             isEnabled(), this->text());
    const int total = normalGlyph_.width() + GlyphSpacing + text.width();
    const int left = (width() - total) / 2 + normalGlyph_.width() + GlyphSpacing;
    const QPoint shift = isDown() ? QPoint(1, 1) : QPoint(0, 0);
    return QRect(QPoint(left, (height() - text.height()) / 2) + shift, text.size());
}

QRect BitButton::GlyphRect() const {
    const QRect caption = CaptionRect();
    const QSize glyph = normalGlyph_.size();
    const QPoint shift = isDown() ? QPoint(1, 1) : QPoint(0, 0);
    return QRect(QPoint(caption.left() - GlyphSpacing - glyph.width(),
                        (height() - glyph.height()) / 2 + shift.y()),
                 glyph);
}

void BitButton::paintEvent(QPaintEvent* event) {
    if (normalGlyph_.isNull()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    painter.drawPixmap(GlyphRect().topLeft(), isEnabled() ? normalGlyph_ : disabledGlyph_);
    style()->drawItemText(&painter, CaptionRect(), Qt::AlignLeft | Qt::TextShowMnemonic, palette(),
                          isEnabled(), text(), QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool BitButton::event(QEvent* event) {
    // Qt would click 100 ms later through an animated click; the command runs at once,
    // and the focus stays where it is.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        click();
        return true;
    }
    return QPushButton::event(event);
}

// The letter in either case, as a mnemonic matches it: "c" or Shift+C.
bool BitButton::IsAcceleratorLetter(const QKeyEvent* event) const {
    const QKeySequence accelerator = QKeySequence::mnemonic(text());
    if (accelerator.isEmpty() || (event->modifiers() & ~Qt::ShiftModifier) != Qt::NoModifier)
        return false;
    return event->key() == accelerator[0].key();
}

// The press takes the focus first, which may run the check of the field being left. If
// the check keeps the focus in its field, the button ignores this press: no click, and
// not left down.
void BitButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        if (window()->focusWidget() != this)
            return;
    }
    QPushButton::mousePressEvent(event);
}

void BitButton::keyPressEvent(QKeyEvent* event) {
    if (IsAcceleratorLetter(event)) {
        click();
        return;
    }
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            MoveFocusAlongTabOrder(true);
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
            MoveFocusAlongTabOrder(false);
            return;
        default:
            break;
        }
    }
    QPushButton::keyPressEvent(event);
}

// Unlike Tab, the arrows stop at every control that can take the focus at all.
void BitButton::MoveFocusAlongTabOrder(bool forward) {
    QWidget* candidate = this;
    do {
        candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
    } while (candidate != this &&
             (candidate->focusPolicy() == Qt::NoFocus || !candidate->isVisibleTo(window()) ||
              !candidate->isEnabled() || candidate->window() != window() || candidate == window()));
    if (candidate != this)
        candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
