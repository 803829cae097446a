#pragma once

// The built-in pictures: the two JPEG pictures, the program's icon, the button's glyphs
// and the menu's image list. All are compiled into the program.

#include "resources/JpegPicture.h"

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <memory>

// Starts reading the icon, the glyphs and the menu's images on a thread of their own; the
// functions below take what it read, or read it themselves when it has not been started.
// Called on the user-interface thread, like the functions below.
void ReadArtAhead();

// The colour depth of the primary display, sampled once.
int DisplayDepth();

std::shared_ptr<JpegPicture> MainPicture();
std::shared_ptr<JpegPicture> AboutPicture();

// The water drop at 32 x 32 and 16 x 16; an empty icon if it cannot be read, so that the
// desktop's default shows.
QIcon ProgramIcon();

// The button's two 16 x 16 glyphs, normal and disabled, with the colour of their
// bottom-left pixel (olive) transparent.
struct ButtonGlyphs {
    QPixmap normal;
    QPixmap disabled;
};
ButtonGlyphs CalculatorGlyphs();

// Sixteen 16 x 16 images cut from one colour bitmap and one mask, four to a row.
class ImageList {
public:
    ImageList(const QImage& colours, const QImage& mask);
    int Count() const { return int(images_.size()); }
    // An index outside the list gives an empty pixmap.
    QPixmap Enabled(int index) const;
    // Embossed: every opaque, non-white pixel in the highlight colour one pixel right and
    // down, then in the shadow colour at its own place.
    QPixmap Disabled(int index, const QColor& highlight, const QColor& shadow) const;
    // Both, for a menu row.
    QIcon Icon(int index, const QColor& highlight, const QColor& shadow) const;

private:
    QList<QImage> images_;
};

const ImageList& MenuImages();
