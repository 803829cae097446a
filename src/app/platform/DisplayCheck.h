#pragma once

#include <QString>

// Whether the windows can be drawn on the display at all. Qt draws on X11 screens of 15
// bits per pixel or more; on a screen of 8 (256 colours) it finds no image format for its
// window buffers, paints nothing and then crashes. Empty when every screen will do;
// otherwise what the user is told instead of a window.
QString WhyTheDisplayCannotShowTheWindows();
