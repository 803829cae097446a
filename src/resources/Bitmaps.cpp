#include "Bitmaps.h"

#include <cstdint>

namespace {

// Little-endian fields at a checked offset: anything past the end reads as a failure.
class Bytes {
public:
    explicit Bytes(const QByteArray& data) : data_(data) {}

    bool Has(qsizetype offset, qsizetype count) const {
        return offset >= 0 && count >= 0 && offset <= data_.size() - count;
    }
    std::uint32_t U8(qsizetype offset) const { return std::uint8_t(data_[offset]); }
    std::uint32_t U16(qsizetype offset) const { return U8(offset) | U8(offset + 1) << 8; }
    std::uint32_t U32(qsizetype offset) const { return U16(offset) | U16(offset + 2) << 16; }
    std::int32_t S32(qsizetype offset) const { return std::int32_t(U32(offset)); }

private:
    const QByteArray& data_;
};

constexpr qsizetype InfoHeaderSize = 40;
constexpr int LargestSide = 1 << 14;

qsizetype Stride(int width, int bitsPerPixel) {
    return (qsizetype(width) * bitsPerPixel + 31) / 32 * 4;
}

// One pixel's palette index in a row of 1, 4 or 8 bits per pixel, high bits first.
int IndexAt(const Bytes& bytes, qsizetype row, int x, int bitsPerPixel) {
    const int bit = x * bitsPerPixel;
    const std::uint32_t byte = bytes.U8(row + bit / 8);
    return int(byte >> (8 - bitsPerPixel - bit % 8) & ((1u << bitsPerPixel) - 1));
}

// A DIB at `offset`: its 40-byte header, palette and pixels; `height` overrides the
// header's (an icon's header counts the mask's rows too), `bits` is where the pixels
// start when the file says so (0: right after the palette). Sets `end` past the pixels.
QImage ReadDib(const Bytes& bytes, qsizetype offset, int height, qsizetype bits, qsizetype* end) {
    if (!bytes.Has(offset, InfoHeaderSize) || bytes.U32(offset) != InfoHeaderSize)
        return QImage();
    const int width = bytes.S32(offset + 4);
    const bool topDown = bytes.S32(offset + 8) < 0;
    const int bitsPerPixel = int(bytes.U16(offset + 14));
    const std::uint32_t compression = bytes.U32(offset + 16);
    const std::uint32_t coloursUsed = bytes.U32(offset + 32);
    if (width <= 0 || width > LargestSide || height <= 0 || height > LargestSide ||
        compression != 0 || (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8))
        return QImage();
    const std::uint32_t colours = coloursUsed != 0 ? coloursUsed : 1u << bitsPerPixel;
    if (colours > (1u << bitsPerPixel))
        return QImage();
    const qsizetype palette = offset + InfoHeaderSize;
    if (!bytes.Has(palette, qsizetype(colours) * 4))
        return QImage();
    if (bits == 0)
        bits = palette + qsizetype(colours) * 4;
    const qsizetype stride = Stride(width, bitsPerPixel);
    if (!bytes.Has(bits, stride * height))
        return QImage();

    QImage image(width, height, bitsPerPixel == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
    QList<QRgb> table;
    for (std::uint32_t i = 0; i < colours; ++i) {
        const qsizetype entry = palette + qsizetype(i) * 4;
        table << qRgb(int(bytes.U8(entry + 2)), int(bytes.U8(entry + 1)), int(bytes.U8(entry)));
    }
    image.setColorTable(table);
    for (int y = 0; y < height; ++y) {
        const qsizetype row = bits + stride * (topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const int index = IndexAt(bytes, row, x, bitsPerPixel);
            if (index >= int(colours))
                return QImage();
            image.setPixel(x, y, uint(index));
        }
    }
    *end = bits + stride * height;
    return image;
}

// The AND mask that follows an icon's pixels: a set bit leaves the pixel transparent.
bool ApplyMask(const Bytes& bytes, qsizetype mask, QImage* image) {
    const int width = image->width();
    const int height = image->height();
    const qsizetype stride = Stride(width, 1);
    if (!bytes.Has(mask, stride * height))
        return false;
    for (int y = 0; y < height; ++y) {
        const qsizetype row = mask + stride * (height - 1 - y);
        for (int x = 0; x < width; ++x)
            if (IndexAt(bytes, row, x, 1) != 0)
                image->setPixel(x, y, qRgba(0, 0, 0, 0));
    }
    return true;
}

} // namespace

QImage ReadBmp(const QByteArray& file) {
    const Bytes bytes(file);
    if (!bytes.Has(0, 14) || bytes.U16(0) != 0x4D42) // "BM"
        return QImage();
    qsizetype end = 0;
    const std::int32_t height = bytes.Has(14, InfoHeaderSize) ? bytes.S32(14 + 8) : 0;
    return ReadDib(bytes, 14, height < 0 ? -height : height, qsizetype(bytes.U32(10)), &end);
}

QList<QImage> ReadIco(const QByteArray& file) {
    const Bytes bytes(file);
    QList<QImage> images;
    if (!bytes.Has(0, 6) || bytes.U16(0) != 0 || bytes.U16(2) != 1)
        return images;
    const int count = int(bytes.U16(4));
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 6 + qsizetype(i) * 16;
        if (!bytes.Has(entry, 16))
            return {};
        const qsizetype offset = qsizetype(bytes.U32(entry + 12));
        // The header's height counts the pixels' rows and the mask's.
        const std::int32_t height = bytes.Has(offset, InfoHeaderSize) ? bytes.S32(offset + 8) : 0;
        qsizetype maskStart = 0;
        const QImage pixels = ReadDib(bytes, offset, height / 2, 0, &maskStart);
        if (pixels.isNull() || height < 0)
            return {};
        QImage image = pixels.convertToFormat(QImage::Format_ARGB32);
        if (!ApplyMask(bytes, maskStart, &image))
            return {};
        images << image;
    }
    return images;
}
