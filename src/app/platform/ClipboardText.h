#pragma once

#include <QString>

// The clipboard's text, asked for without letting another program freeze this one.
//
// On X11 the clipboard stays with the program that copied last, and every question about
// its contents is a request to that program, for whose answer Qt waits seconds while the
// window neither paints nor takes input. Here the owner is first asked, on a connection
// of our own, which formats it offers, and given half a second to answer. An owner that
// does not answer counts as offering no text, and is not asked again until the clipboard
// changes hands. An owner that answers is asked through Qt as usual. When this program
// owns the clipboard, and on other platforms, Qt answers at once.

// Whether the clipboard offers plain text.
bool ClipboardOffersText();

// The clipboard's plain text; empty when it offers none.
QString ClipboardText();
