#pragma once

#include <QPushButton>

// The main window's command button. Its accelerator clicks it at once, and so does the
// accelerator's letter alone while it has the focus; the arrow keys move the focus along
// the tab order, read-only controls included; it draws its glyph beside its caption.
class BitButton : public QPushButton {
public:
    BitButton(const QString& text, QWidget* parent);

    // Glyph 1 in the normal state (and held down), glyph 2 when disabled: left of the
    // caption with 4 pixels between, the two centred together.
    void SetGlyphs(const QPixmap& normal, const QPixmap& disabled);
    // Where the glyph and the caption are drawn now, in the button's coordinates.
    QRect GlyphRect() const;
    QRect CaptionRect() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap normalGlyph_;
    QPixmap disabledGlyph_;
    bool IsAcceleratorLetter(const QKeyEvent* event) const;
    void MoveFocusAlongTabOrder(bool forward);
};
