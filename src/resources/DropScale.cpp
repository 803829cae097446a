/*
 * Precomputes one byte offset per target column, then builds each target row by copying whole
 * pixels from a single source row.
 */
#include "resources/DropScale.h"

#include <cstring>
#include <vector>

namespace {

// The source index under the centre of target index `target`, for a source of
// `sourceLength` stretched to `targetLength`: floor((target + 1/2) * source / target).
int SourceIndex(int target, int sourceLength, int targetLength) {
    // 64-bit arithmetic keeps the products from overflowing; the result stays below sourceLength.
    // Shrinking 4 to 2 picks 1 and 3; stretching 2 to 4 picks 0, 0, 1, 1.
    return int((2LL * target + 1) * sourceLength / (2LL * targetLength));
}

} // namespace

QImage DropScale(const QImage& source, QSize size) {
    // Pixels are copied as whole bytes, so 1-bit images are refused.
    if (source.isNull() || size.isEmpty() || source.depth() < 8 || source.depth() % 8 != 0)
        return QImage();
    QImage target(size, source.format());
    if (target.isNull())
        return target;
    // Indexed pixels are copied as raw indices, which mean nothing without the source's table.
    target.setColorTable(source.colorTable());

    const int bytesPerPixel = source.depth() / 8;
    std::vector<int> columnOffsets(size_t(size.width()));
    for (int x = 0; x < size.width(); ++x)
        columnOffsets[size_t(x)] = SourceIndex(x, source.width(), size.width()) * bytesPerPixel;

    for (int y = 0; y < size.height(); ++y) {
        const uchar* from = source.constScanLine(SourceIndex(y, source.height(), size.height()));
        uchar* to = target.scanLine(y);
        for (int offset : columnOffsets) {
            std::memcpy(to, from + offset, size_t(bytesPerPixel));
            to += bytesPerPixel;
        }
    }
    return target;
}
