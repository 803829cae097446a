#pragma once

// Where the parts of a message box go. Every size follows from two measures of the box's
// font: the average character width and the character height.

#include <QRect>
#include <QSize>

struct MessageFontMeasures {
    int averageCharWidth; // width of "A".."Z" "a".."z" divided by 52, truncated
    int charHeight;       // height of that same string
    int okCaptionWidth;   // width of the button's caption "OK"
};

struct MessageBoxGeometry {
    QSize client;
    QRect label;
    QRect button;
};

// a * b / c to the nearest integer, a half going up; for the non-negative sizes here.
int ScaleRounded(int a, int b, int c);

// The box around a laid-out text block of the given size.
MessageBoxGeometry LayOutMessageBox(QSize textBlock, const MessageFontMeasures& font);
