// Draws Vantrel's built-in pictures and writes them in the formats the program embeds:
//   main.jpg, about.jpg     1684 x 591 baseline JFIF, Y Cb Cr 4:2:0, one scan
//   vantrel.ico             32 x 32 and 16 x 16, 4 bits per pixel, AND mask all zero
//   calculator.bmp          32 x 16, 4 bits per pixel: the button's two glyphs
//   imagelist.bmp           64 x 64, 4 bits per pixel: 16 menu images, four to a row
//   imagelist-mask.bmp      64 x 64, 1 bit per pixel: set where an image is transparent
//   icons/vantrel-N.png     the water drop for the desktop's icon theme, N = 16 32 48 256
//   icons/vantrel.svg       the same, scalable
// Every colour goes through the standard 16-colour palette, except in the JPEG pictures.
//
//   make_art <output folder>
// The output is the same at every run: no randomness, no time stamps.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <array>
#include <cstdio>
#include <jpeglib.h>

namespace {

using Palette = std::array<QRgb, 16>;

// The standard 16 colours, in their usual order.
constexpr Palette Palette16 = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

// The button's glyphs have greys of their own: a light grey body (191, 191, 191) and grey
// corners (127, 127, 127).
constexpr QRgb GlyphLightGrey = qRgb(191, 191, 191);
// Index 8 of GlyphPalette. Calculator also paints with this constant, so the colour drawn and the
// colour stored are the same number.
constexpr QRgb GlyphGrey = qRgb(127, 127, 127);
// Differs from Palette16 only at indexes 7 and 8, the two greys. Glyph passes it both to
// PaletteBytes and to Pixels4. The two must agree, because the pixels hold only indexes into the
// colours stored in the file.
constexpr Palette GlyphPalette = {
    qRgb(0, 0, 0),   qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128), qRgb(128, 0, 128), qRgb(0, 128, 128), GlyphLightGrey,
    GlyphGrey,       qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255), qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

// Picks the entry with the smallest squared distance in red, green and blue; alpha plays no part.
// On a tie the lower index wins, as only a strictly smaller distance replaces the best. For
// example, (64, 64, 64) is 12288 away from both black and (128, 128, 128) and gives 0. The largest
// possible distance is 3 * 255 * 255 = 195075, far below the starting value, so entry 0 is
// accepted first in every search.
int NearestIndex(QRgb colour, const Palette& palette) {
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < 16; ++i) {
        const int dr = qRed(colour) - qRed(palette[i]);
        const int dg = qGreen(colour) - qGreen(palette[i]);
        const int db = qBlue(colour) - qBlue(palette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Converts to little-endian before copying the bytes, so the file comes out the same whatever the
// byte order of the machine that runs the tool.
void Put16(QByteArray& out, quint16 value) {
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 2);
}
void Put32(QByteArray& out, quint32 value) {
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

// Builds the 40-byte information header shared by the bitmaps and the icon entries. The order and
// width of the fields are the format itself: three of 4 bytes, two of 2 and six of 4 add up to 40.
// A positive height declares bottom-up rows, which is the order Pixels4 and Pixels1 produce. For
// an icon the caller passes twice the image's height.
QByteArray InfoHeader(int width, int height, int bits, int colours) {
    QByteArray out;
    Put32(out, 40);
    Put32(out, quint32(width));
    Put32(out, quint32(height));
    Put16(out, 1);
    Put16(out, quint16(bits));
    Put32(out, 0); // no compression
    // The image size may stay zero for uncompressed pixels. The two zeros after it are the
    // horizontal and vertical resolution, left unstated.
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, quint32(colours));
    Put32(out, 0);
    return out;
}

// Four bytes per colour in the order blue, green, red, zero, so 16 colours take 64 bytes and two
// take 8. The alpha that qRgb sets is dropped.
template <typename Colours> QByteArray PaletteBytes(const Colours& colours) {
    QByteArray out;
    for (const QRgb c : colours) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
    return out;
}

// A bit set by Pixels1 is index 1, white, and a clear bit is index 0, black.
constexpr std::array<QRgb, 2> Monochrome = {qRgb(0, 0, 0), qRgb(255, 255, 255)};

// Bottom-up rows of 4-bit palette indexes, each row padded to four bytes.
QByteArray Pixels4(const QImage& image, const Palette& palette = Palette16) {
    QByteArray out;
    // Eight 4-bit pixels fill four bytes, and the width is rounded up to the next eight: 16 pixels
    // give 8 bytes, 32 give 16, and 9 would give 8.
    const int rowBytes = ((image.width() + 7) / 8) * 4;
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < image.width(); ++x) {
            const int index = NearestIndex(image.pixel(x, y), palette);
            // The left pixel of each pair goes into the high half of the byte. With x = 5 and
            // index 12, the low half of byte 2 becomes 12. The row starts as zeros, so OR is
            // enough to combine the halves.
            row[x / 2] = char(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
        }
        out += row;
    }
    return out;
}

// Bottom-up rows of bits, each row padded to four bytes; `set` decides each bit.
template <typename Set> QByteArray Pixels1(int width, int height, Set set) {
    QByteArray out;
    // 32 pixels fill four bytes. A 16-pixel row still takes four, the last two being padding, and
    // a 64-pixel row takes eight.
    const int rowBytes = ((width + 31) / 32) * 4;
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        // The leftmost pixel is the highest bit of its byte: x = 10 lands in byte 1 as 0x80 >> 2 =
        // 0x20.
        for (int x = 0; x < width; ++x)
            if (set(x, y))
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out += row;
    }
    return out;
}

// Puts the 14-byte file header in front: the two letters, the file size, a reserved zero and the
// offset of the pixels. For calculator.bmp the offset is 14 + 40 + 64 = 118 and the size 118 + 256
// = 374. Both are computed from the parts, so the parts must be complete when passed in.
QByteArray Bitmap(const QByteArray& info, const QByteArray& palette, const QByteArray& pixels) {
    QByteArray out("BM");
    Put32(out, quint32(14 + info.size() + palette.size() + pixels.size()));
    Put32(out, 0);
    Put32(out, quint32(14 + info.size() + palette.size()));
    return out + info + palette + pixels;
}

// Replaces the file's contents. A failed open or a short write ends the program with status 1,
// leaving the files written earlier in place. The folder must already exist, since opening a file
// does not create it.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "make_art: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

void WriteJpeg(const QString& path, const QImage& picture) {
    // Three bytes per pixel in the order red, green, blue, which is what input_components = 3 and
    // JCS_RGB announce to the library below.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it. The standard handler prints a message and exits on a fatal error, so no call
    // below checks for failure.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size zero the library allocates the memory itself and enlarges it as
    // needed. Ownership passes to this function, which frees it at the end.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Reads in_color_space, so that must be set first. It also resets the other parameters, so
    // quality and transform have to be chosen after it.
    jpeg_set_defaults(&cinfo); // baseline, JFIF, Y Cb Cr with chroma halved both ways
    jpeg_set_quality(&cinfo, 90, TRUE);
    // The integer transform does not depend on floating-point rounding, which helps keep the
    // output repeatable.
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, which makes it both the loop counter and the
    // index of the row to fetch.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<uchar*>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Buffer and size are final only after jpeg_finish_compress. The byte array takes its own
    // copy.
    Write(path, QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size)));
    jpeg_destroy_compress(&cinfo);
    // Destroying the compressor does not release the output buffer, which came from malloc.
    std::free(buffer);
}

// A water drop: round at the bottom, pointed at the top.
QPainterPath Drop(const QRectF& box) {
    QPainterPath drop;
    // The round part is a circle as wide as the box, resting on its bottom edge. For the box (7,
    // 2, 18, 28) r is 9, the tip (16, 2) and the centre (16, 21). The box should be clearly taller
    // than wide, or no room is left for the point.
    const qreal r = box.width() / 2;
    const QPointF tip(box.center().x(), box.top());
    const QPointF centre(box.center().x(), box.bottom() - r);
    drop.moveTo(tip);
    drop.cubicTo(QPointF(tip.x() + r * 0.2, tip.y() + r * 0.9),
                 QPointF(centre.x() + r, centre.y() - r * 0.6),
                 QPointF(centre.x() + r, centre.y()));
    // Qt counts angles anticlockwise from three o'clock, so -180 runs from the right side through
    // the bottom to the left side. It starts where the first curve ended, and the last curve
    // mirrors the first back to the tip.
    drop.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 0, -180);
    drop.cubicTo(QPointF(centre.x() - r, centre.y() - r * 0.6),
                 QPointF(tip.x() - r * 0.2, tip.y() + r * 0.9), tip);
    return drop;
}

QImage Logo(QColor ink, QColor ground) {
    QImage picture(1684, 591, QImage::Format_RGB32);
    picture.fill(ground);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(Drop(QRectF(110, 70, 330, 450)));
    p.setBrush(ground);
    // Painted in the ground colour, so it looks like a hole in the drop.
    p.drawEllipse(QRectF(200, 330, 70, 110)); // the highlight inside the drop
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // A size in pixels keeps the lettering independent of the screen's resolution. The shapes of
    // the letters still come from the installed font; if it is missing, Qt substitutes another and
    // the picture changes.
    font.setPixelSize(250);
    p.setFont(font);
    // Text is drawn with the pen, which was switched off for the shapes above.
    p.setPen(ink);
    p.drawText(QRect(480, 60, 1180, 470), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Vantrel"));
    return picture;
}

// A crescent along the left side of the drop.
QPainterPath Crescent(qreal s, qreal cutOffset) {
    // Takes an ellipse and subtracts the same ellipse moved right by cutOffset and up by one unit,
    // leaving a sliver about cutOffset units wide at the left. Coordinates are on a 32-unit grid
    // and s scales them to pixels.
    QPainterPath crescent;
    crescent.addEllipse(QRectF(9 * s, 12 * s, 9 * s, 15 * s));
    QPainterPath cut;
    cut.addEllipse(QRectF((9 + cutOffset) * s, 11 * s, 9 * s, 15 * s));
    return crescent.subtracted(cut);
}

// Drawn without antialiasing, in colours that are all in Palette16, so Pixels4 finds an exact
// entry for each pixel instead of rounding blended edges.
QImage IconImage(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 128));
    QPainter p(&image);
    const qreal s = side / 32.0;
    const QPainterPath drop = Drop(QRectF(7 * s, 2 * s, 18 * s, 28 * s));
    if (side >= 32) {
        // White drop, black shading along its edge, a blue crescent inside its left side.
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::white);
        p.drawPath(drop);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 255));
        p.drawPath(drop.intersected(Crescent(s, 2.5)));
    } else {
        // At 16 pixels there is no outline, and the crescent takes the ground's navy, so it reads
        // as a notch in the white. Its offset of 3 units is 1.5 pixels here, where 2.5 would be
        // 1.25.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(drop);
        p.setBrush(QColor(0, 0, 128));
        p.drawPath(drop.intersected(Crescent(s, 3)));
    }
    return image;
}

// Builds the directory and the image data side by side and joins them at the end, because each
// directory entry needs the size and offset of its data. An image is stored as a bitmap without
// the file header that Bitmap adds.
QByteArray Icon() {
    const QImage images[] = {IconImage(32), IconImage(16)};
    QByteArray directory, data;
    Put16(directory, 0);
    Put16(directory, 1); // an icon
    Put16(directory, 2);
    // The data starts after the 6-byte header and two 16-byte entries, at 38. The first image
    // takes 40 + 64 + 512 + 128 = 744 bytes, so the second starts at 782. The 2 here, the count
    // written above and the number of images must change together.
    quint32 offset = 6 + 2 * 16;
    for (const QImage& image : images) {
        const int side = image.width();
        // The header gives double the height because the colour rows are followed by the rows of
        // the AND mask. Zero bits in the mask make the whole square opaque.
        const QByteArray entry = InfoHeader(side, 2 * side, 4, 16) + PaletteBytes(Palette16) +
                                 Pixels4(image) +
                                 Pixels1(side, side, [](int, int) { return false; });
        // Width and height have one byte each, and the format writes 256 as 0.
        directory.append(char(side));
        directory.append(char(side));
        directory.append(char(16));
        directory.append(char(0));
        Put16(directory, 1);
        Put16(directory, 4);
        Put32(directory, quint32(entry.size()));
        Put32(directory, offset);
        offset += quint32(entry.size());
        data += entry;
    }
    return directory + data;
}

// Draws one 16-pixel-wide half of the sheet, starting at column left. The disabled version swaps
// black for grey and the light body for white, and leaves out the coloured details.
void Calculator(QPainter& p, int left, bool enabled) {
    const QColor grey = QColor::fromRgb(GlyphGrey);
    const QColor outline = enabled ? Qt::black : grey;
    const QColor body = enabled ? QColor::fromRgb(GlyphLightGrey) : QColor(255, 255, 255);
    p.setBrush(body);
    p.setPen(outline);
    // With a one-pixel pen, drawRect covers one pixel more than its width and height: columns 2 to
    // 13 and rows 0 to 15. The corner points below rely on this.
    p.drawRect(left + 2, 0, 11, 15);
    // Rounded off: the outline's four corners are grey.
    p.setPen(grey);
    for (const QPoint corner : {QPoint(2, 0), QPoint(13, 0), QPoint(2, 15), QPoint(13, 15)})
        p.drawPoint(corner + QPoint(left, 0));
    p.setPen(outline);
    p.setBrush(enabled ? Qt::black : grey);
    p.drawRect(left + 4, 2, 7, 3); // the display
    if (enabled) {
        p.setPen(QColor(0, 255, 255));
        p.drawPoint(left + 8, 3);
        p.drawPoint(left + 10, 3);
    }
    // Without a pen each key is exactly one pixel; an outline would make it 2 x 2. The keys stand
    // at columns 4, 7 and 10 and rows 7, 10 and 13, and the red one is at (10, 13).
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const bool redKey = enabled && row == 2 && column == 2;
            p.setBrush(redKey ? QColor(255, 0, 0) : (enabled ? Qt::black : grey));
            p.drawRect(left + 4 + 3 * column, 7 + 3 * row, 1, 1);
        }
}

QByteArray Glyph() {
    QImage glyph(32, 16, QImage::Format_RGB32);
    glyph.fill(QColor(128, 128, 0)); // olive: the transparent colour
    QPainter p(&glyph);
    Calculator(p, 0, true);
    Calculator(p, 16, false);
    // Ends the painting before the image's pixels are read.
    p.end();
    return Bitmap(InfoHeader(32, 16, 4, 16), PaletteBytes(GlyphPalette),
                  Pixels4(glyph, GlyphPalette));
}

// One 16 x 16 menu image, drawn on a transparent ground.
void DrawMenuImage(QPainter& p, int index) {
    const QColor navy(0, 0, 128), black(0, 0, 0), white(255, 255, 255), grey(128, 128, 128),
        yellow(255, 255, 0), red(255, 0, 0), silver(192, 192, 192);
    // The outline adds a pixel, hence w - 1 and h - 1 to cover w x h. Writing lines fall on every
    // second row from y + 3: page(1, 1, 9, 11, true) has them at 4, 6 and 8, from column 3 to 6.
    auto page = [&](int x, int y, int w, int h, bool lines) {
        p.setPen(black);
        p.setBrush(white);
        p.drawRect(x, y, w - 1, h - 1);
        if (lines)
            for (int line = y + 3; line < y + h - 2; line += 2)
                p.drawLine(x + 2, line, x + w - 4, line);
    };
    auto magnifier = [&](int x, int y, int r) {
        p.setPen(black);
        p.setBrush(silver);
        p.drawEllipse(x, y, 2 * r, 2 * r);
        p.setPen(QPen(black, 2));
        p.drawLine(x + 2 * r, y + 2 * r, x + 2 * r + 3, y + 2 * r + 3);
        // Back to a thin pen, so the wide one used for the handle does not leak into what is drawn
        // next.
        p.setPen(QPen(black, 1));
    };
    // The index fixes the image's place in the sheet, so reordering the cases moves the pictures.
    // An index outside 0 to 15 draws nothing.
    switch (index) {
    case 0: // scissors
        p.setPen(QPen(black, 1));
        p.drawLine(4, 1, 9, 9);
        p.drawLine(11, 1, 6, 9);
        p.setPen(QPen(navy, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(2, 9, 4, 4);
        p.drawEllipse(9, 9, 4, 4);
        break;
    case 1: // two overlapping written pages
        page(1, 1, 9, 11, true);
        page(6, 4, 9, 11, true);
        break;
    case 2: // clipboard with a written page in front
        p.setPen(black);
        p.setBrush(QColor(128, 0, 0));
        p.drawRect(1, 2, 10, 12);
        p.setBrush(grey);
        p.drawRect(4, 1, 4, 2);
        page(6, 5, 9, 10, true);
        break;
    case 3: // arrow curving to the left
    case 4: // arrow curving to the right
    {
        p.setPen(QPen(navy, 2));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree, so this is the upper half of the ellipse, ending
        // at its left and right sides.
        p.drawArc(3, 4, 10, 10, 0, 180 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(navy);
        // Both images share the arc; only the side with the downward arrowhead differs.
        const int x = index == 3 ? 3 : 13;
        p.drawPolygon(QPolygon({QPoint(x - 3, 8), QPoint(x + 3, 8), QPoint(x, 12)}));
        break;
    }
    case 5: // black cross
        p.setPen(QPen(black, 2));
        p.drawLine(3, 3, 12, 12);
        p.drawLine(12, 3, 3, 12);
        break;
    case 6: // blank page with a folded corner
        p.setPen(black);
        p.setBrush(white);
        p.drawPolygon(
            QPolygon({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(3, 14)}));
        p.drawLine(10, 1, 10, 4);
        p.drawLine(10, 4, 13, 4);
        break;
    case 7: // open yellow folder
        p.setPen(black);
        p.setBrush(yellow);
        p.drawRect(1, 4, 12, 9);
        p.setBrush(QColor(128, 128, 0));
        p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 13), QPoint(1, 13)}));
        break;
    case 8: // floppy disk
        p.setPen(black);
        p.setBrush(navy);
        p.drawRect(1, 1, 13, 13);
        p.setBrush(silver);
        p.drawRect(4, 1, 7, 5);
        p.setBrush(white);
        p.drawRect(3, 9, 9, 5);
        break;
    case 9: // page with a magnifying glass
        page(1, 1, 10, 13, true);
        magnifier(7, 6, 3);
        break;
    case 10: // written page with a grey object on it
        page(2, 1, 11, 14, true);
        p.setPen(Qt::NoPen);
        p.setBrush(grey);
        p.drawRect(5, 6, 5, 4);
        break;
    case 11: // arrow pointer with a question mark
        p.setPen(black);
        p.setBrush(white);
        p.drawPolygon(QPolygon({QPoint(1, 1), QPoint(1, 12), QPoint(4, 9), QPoint(7, 13),
                                QPoint(8, 12), QPoint(6, 8), QPoint(9, 8)}));
        p.setPen(navy);
        p.drawText(QRect(9, 1, 7, 13), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case 12: // magnifying glass
        magnifier(2, 2, 5);
        break;
    case 13: // small magnifying glass with two red arrows
        magnifier(4, 4, 3);
        p.setPen(red);
        p.drawLine(1, 1, 4, 4);
        p.drawLine(14, 14, 11, 11);
        break;
    case 14: // printer
        p.setPen(black);
        p.setBrush(white);
        p.drawRect(4, 1, 8, 5);
        p.setBrush(silver);
        p.drawRect(1, 6, 14, 6);
        p.setBrush(white);
        p.drawRect(4, 11, 8, 4);
        break;
    case 15: // envelope
        p.setPen(black);
        p.setBrush(white);
        p.drawRect(1, 3, 14, 10);
        p.drawLine(1, 3, 8, 9);
        p.drawLine(15, 3, 8, 9);
        break;
    }
}

void ImageList(QByteArray& colour, QByteArray& mask) {
    // The sheet starts fully transparent, so alpha records which pixels the drawings touched. Both
    // bitmaps are derived from it.
    QImage sheet(64, 64, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    for (int index = 0; index < 16; ++index) {
        // A new painter for each image starts with a fresh position, clip, pen and brush, so
        // nothing carries over from the previous one.
        QPainter p(&sheet);
        // Index 6 is column 2, row 1, so its origin moves to (32, 16).
        p.translate(16 * (index % 4), 16 * (index / 4));
        // Some shapes reach past their cell, such as the magnifier's handle in case 9, which ends
        // at column 16. The clip keeps them out of the neighbouring image.
        p.setClipRect(0, 0, 16, 16);
        DrawMenuImage(p, index);
    }
    // Transparent pixels are black in the colour bitmap and set in the mask.
    QImage flat(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            flat.setPixel(x, y,
                          qAlpha(sheet.pixel(x, y)) < 128 ? qRgb(0, 0, 0) : sheet.pixel(x, y));
    colour = Bitmap(InfoHeader(64, 64, 4, 16), PaletteBytes(Palette16), Pixels4(flat));
    // Uses the same alpha limit of 128 as the colour bitmap. The two tests must stay equal, or a
    // pixel could be blacked out in one and count as visible in the other.
    mask = Bitmap(InfoHeader(64, 64, 1, 2), PaletteBytes(Monochrome),
                  Pixels1(64, 64, [&](int x, int y) { return qAlpha(sheet.pixel(x, y)) < 128; }));
}

} // namespace

// The desktop's icon: the same drop, smooth at every size.
QImage DesktopIcon(int side) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 128));
    QPainter p(&image);
    // Smoothing is possible here because these images are saved in full colour and do not pass
    // through the palette.
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = side / 32.0;
    const QPainterPath drop = Drop(QRectF(7 * s, 2 * s, 18 * s, 28 * s));
    // The outline grows with the icon but never drops below one pixel: 1 at side 16, where s is
    // 0.5, then 1.5 at 48 and 8 at 256.
    p.setPen(QPen(Qt::black, std::max(1.0, s)));
    p.setBrush(Qt::white);
    p.drawPath(drop);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 255));
    p.drawPath(drop.intersected(Crescent(s, 2.5)));
    return image;
}

// Written by hand on the same 32-unit grid, with the tip at (16, 2) and a circle of radius 9
// around (16, 21). Nothing computes it from Drop or Crescent, so a change to those shapes has to
// be repeated here.
const char* ScalableIcon =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n"
    "  <rect width=\"32\" height=\"32\" fill=\"#000080\"/>\n"
    "  <path d=\"M16 2 C17.8 10.1 25 13.4 25 21 A9 9 0 0 1 7 21 C7 13.4 14.2 10.1 16 2 Z\"\n"
    "        fill=\"#ffffff\" stroke=\"#000000\" stroke-width=\"1\"/>\n"
    "  <path d=\"M13.5 12.5 A4.5 7.5 0 0 0 12.2 26.4 A4.5 7.5 0 0 1 13.5 12.5 Z\" "
    "fill=\"#0000ff\"/>\n"
    "</svg>\n";

int main(int argc, char** argv) {
    // Needed before any text is drawn, as Qt's fonts depend on it. It also removes the options Qt
    // itself understands, such as -platform, from argc and argv, so the count is checked
    // afterwards.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_art <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    WriteJpeg(out.filePath("main.jpg"), Logo(QColor(158, 141, 244), QColor(241, 245, 141)));
    WriteJpeg(out.filePath("about.jpg"), Logo(QColor(31, 25, 23), QColor(255, 255, 255)));
    Write(out.filePath("vantrel.ico"), Icon());
    Write(out.filePath("calculator.bmp"), Glyph());
    QByteArray colour, mask;
    ImageList(colour, mask);
    Write(out.filePath("imagelist.bmp"), colour);
    Write(out.filePath("imagelist-mask.bmp"), mask);
    // Creates the subfolder before anything is saved into it, and succeeds if it already exists.
    if (!QDir().mkpath(out.filePath("icons")))
        return 1;
    // The .png suffix tells save which format to write. A failure here returns 1, the same status
    // Write exits with; wrong usage returns 2.
    for (int side : {16, 32, 48, 256})
        if (!DesktopIcon(side).save(out.filePath(QStringLiteral("icons/vantrel-%1.png").arg(side))))
            return 1;
    Write(out.filePath("icons/vantrel.svg"), QByteArray(ScalableIcon));
    return 0;
}
