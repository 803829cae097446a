#pragma once

#include <QImage>
#include <QSize>

// Scales a picture to another size by dropping (or repeating) whole rows and columns:
// each target pixel is the source pixel under its centre, with nothing averaged. The
// result keeps the source's format and colour table. Works on formats of 8 bits per
// pixel or more; others come back null.
QImage DropScale(const QImage& source, QSize size);
