/*
 * Turns font measures and a text block into the box's rectangles, stacking margin, text, gap,
 * button and margin. With cx = 7, cy = 16 and a 200 by 32 block, the client is 228 by 112 and the
 * button 88 by 28 at (70, 68).
 */
#include "app/boxes/MessageBoxLayout.h"

#include <algorithm>

int ScaleRounded(int a, int b, int c) {
    // Widened before multiplying, so the product cannot overflow int. Adding c / 2 rounds: 50 * 7
    // / 4 is 352 / 4 = 88.
    const long long product = static_cast<long long>(a) * b;
    return static_cast<int>((product + c / 2) / c);
}

MessageBoxGeometry LayOutMessageBox(QSize textBlock, const MessageFontMeasures& font) {
    const int cx = font.averageCharWidth;
    const int cy = font.charHeight;
    const int sideMargin = ScaleRounded(8, cx, 4);
    const int topMargin = ScaleRounded(8, cy, 8);
    const int gap = ScaleRounded(10, cy, 8);
    const int buttonWidth = std::max(ScaleRounded(50, cx, 4), font.okCaptionWidth + 8);
    const int buttonHeight = ScaleRounded(14, cy, 8);

    MessageBoxGeometry geometry;
    geometry.client = QSize(std::max(textBlock.width(), buttonWidth) + 2 * sideMargin,
                            textBlock.height() + buttonHeight + gap + 2 * topMargin);
    geometry.label = QRect(QPoint(sideMargin, topMargin), textBlock);
    geometry.button = QRect((geometry.client.width() - buttonWidth) / 2,
                            textBlock.height() + topMargin + gap, buttonWidth, buttonHeight);
    return geometry;
}
