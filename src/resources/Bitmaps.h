#pragma once

// The program's own bitmaps and icon, read without the toolkit's image plugins, whose
// first use costs a scan of the plugin folder at start-up. Only what the art is made of
// is understood: uncompressed, paletted bitmaps of 1, 4 or 8 bits per pixel, stored
// bottom-up or top-down. Anything else, or a damaged file, gives a null image (for the
// icon, an empty list).

#include <QByteArray>
#include <QImage>
#include <QList>

// A .bmp file. 1 bit per pixel gives a monochrome image, 4 and 8 an indexed one, each
// with the file's palette.
QImage ReadBmp(const QByteArray& file);

// Every image of a .ico file, in the file's order, with the pixels its AND mask marks
// transparent; 32-bit ARGB.
QList<QImage> ReadIco(const QByteArray& file);
