/*
 * Supplies the program's pictures, icon, button glyphs and menu images from embedded resources.
 * Decoding and cutting yield QImage data, which a background thread may prepare; pixmaps are made
 * from it only when a caller asks. ReadArtAhead starts that work, and the first use of Images
 * takes its result, waiting if need be, or reads the art itself when nothing was started. The two
 * JPEG pictures stay outside this cache and are read at each call.
 */
#include "resources/Art.h"

#include <QBitmap>
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <future>
#include <system_error>

namespace {

// A resource that cannot be opened gives an empty array, which ReadImage turns into a null image
// rather than an error.
QByteArray ReadResource(const char* name) {
    QFile file(QStringLiteral(":/art/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage ReadImage(const char* name) {
    return QImage::fromData(ReadResource(name), "BMP");
}

// The bottom-left pixel's colour shows what is behind.
QImage WithTransparentColour(const QImage& glyph) {
    const QRgb transparent = glyph.pixel(0, glyph.height() - 1);
    QImage withAlpha = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < withAlpha.height(); ++y)
        for (int x = 0; x < withAlpha.width(); ++x)
            if (withAlpha.pixel(x, y) == transparent)
                withAlpha.setPixel(x, y, qRgba(0, 0, 0, 0));
    return withAlpha;
}

QList<QImage> IconImages() {
    // The reader works through the buffer and the buffer through `data`, so both must outlive the
    // loop.
    QByteArray data = ReadResource("vantrel.ico");
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "ICO");
    QList<QImage> images;
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        const QImage image = reader.read();
        if (!image.isNull())
            images << image;
    }
    return images;
}

// Everything the icon, the glyphs and the image list are made of, as images: reading and
// cutting them is image work only, which may run on any thread.
struct ArtImages {
    QList<QImage> icon;
    QImage normalGlyph;
    QImage disabledGlyph;
    ImageList menu;
};

ArtImages ReadArtImages() {
    const QImage glyphs = ReadImage("calculator.bmp");
    // The strip holds two square glyphs side by side, so its height gives the cut: at 16 high, the
    // disabled glyph starts at x = 16.
    const int side = glyphs.height();
    return {IconImages(), WithTransparentColour(glyphs.copy(0, 0, side, side)),
            WithTransparentColour(glyphs.copy(side, 0, side, side)),
            ImageList(ReadImage("imagelist.bmp"), ReadImage("imagelist-mask.bmp"))};
}

// Shared by ReadArtAhead and Images without a lock, so the two must not run at the same time.
std::future<ArtImages>& ArtAhead() {
    static std::future<ArtImages> ahead;
    return ahead;
}

// Taking the result leaves the future invalid; the static keeps the images from then on, and
// references to them stay good until exit.
const ArtImages& Images() {
    static const ArtImages images = ArtAhead().valid() ? ArtAhead().get() : ReadArtImages();
    return images;
}

} // namespace

void ReadArtAhead() {
    if (ArtAhead().valid())
        return;
    try {
        ArtAhead() = std::async(std::launch::async, ReadArtImages);
    } catch (const std::system_error&) {
        // No thread to be had: the art is read where it is first needed.
    }
}

// The depth is fixed at the first call: made before the application object exists, it would settle
// on 24 for good.
int DisplayDepth() {
    static const int depth = QGuiApplication::primaryScreen() != nullptr
                                 ? QGuiApplication::primaryScreen()->depth()
                                 : 24;
    return depth;
}

std::shared_ptr<JpegPicture> MainPicture() {
    return std::make_shared<JpegPicture>(ReadResource("main.jpg"), DisplayDepth());
}

std::shared_ptr<JpegPicture> AboutPicture() {
    return std::make_shared<JpegPicture>(ReadResource("about.jpg"), DisplayDepth());
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const QImage& image : Images().icon)
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

ButtonGlyphs CalculatorGlyphs() {
    return {QPixmap::fromImage(Images().normalGlyph), QPixmap::fromImage(Images().disabledGlyph)};
}

// Cuts 16-pixel cells row by row, which sets the indices; a partial cell at an edge is dropped, so
// a 40 by 16 sheet gives two images.
ImageList::ImageList(const QImage& colours, const QImage& mask) {
    const int side = 16;
    const QImage monochrome = mask.convertToFormat(QImage::Format_RGB32);
    for (int top = 0; top + side <= colours.height(); top += side)
        for (int left = 0; left + side <= colours.width(); left += side) {
            QImage image =
                colours.copy(left, top, side, side).convertToFormat(QImage::Format_ARGB32);
            // Light mask pixels become transparent and dark ones keep their colour.
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    if (qGray(monochrome.pixel(left + x, top + y)) > 127)
                        image.setPixel(x, y, qRgba(0, 0, 0, 0));
            images_ << image;
        }
}

QPixmap ImageList::Enabled(int index) const {
    if (index < 0 || index >= Count())
        return {};
    return QPixmap::fromImage(images_.at(index));
}

QPixmap ImageList::Disabled(int index, const QColor& highlight, const QColor& shadow) const {
    if (index < 0 || index >= Count())
        return {};
    const QImage& image = images_.at(index);
    QImage embossed(image.size(), QImage::Format_ARGB32);
    embossed.fill(Qt::transparent);
    const QRgb white = qRgb(255, 255, 255);
    auto paint = [&](QPoint offset, const QColor& colour) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                const QPoint to(x + offset.x(), y + offset.y());
                // White and transparent pixels leave no mark; the bounds test drops the highlight
                // of the last row and column, where 15 + 1 falls outside.
                if (qAlpha(pixel) != 0 && (pixel | 0xFF000000) != white &&
                    embossed.rect().contains(to))
                    embossed.setPixel(to, colour.rgb());
            }
    };
    // The highlight goes first, so that the shadow covers it where they overlap and leaves only a
    // lower-right edge.
    paint(QPoint(1, 1), highlight);
    paint(QPoint(0, 0), shadow);
    return QPixmap::fromImage(embossed);
}

QIcon ImageList::Icon(int index, const QColor& highlight, const QColor& shadow) const {
    QIcon icon;
    if (index < 0 || index >= Count())
        return icon;
    icon.addPixmap(Enabled(index), QIcon::Normal);
    icon.addPixmap(Disabled(index, highlight, shadow), QIcon::Disabled);
    return icon;
}

const ImageList& MenuImages() {
    return Images().menu;
}
