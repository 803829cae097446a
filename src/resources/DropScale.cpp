#include "DropScale.h"

#include <cstring>
#include <vector>

namespace {

// The source index under the centre of target index `target`, for a source of
// `sourceLength` stretched to `targetLength`: floor((target + 1/2) * source / target).
int SourceIndex(int target, int sourceLength, int targetLength) {
    return int((2LL * target + 1) * sourceLength / (2LL * targetLength));
}

// One target row from one source row; the pixel size is a constant, so each copy is a
// few moves rather than a call.
template <int BytesPerPixel>
void DropRow(const uchar* from, uchar* to, const std::vector<int>& columnOffsets) {
    for (int offset : columnOffsets) {
        std::memcpy(to, from + offset, BytesPerPixel);
        to += BytesPerPixel;
    }
}

void DropRow(const uchar* from, uchar* to, const std::vector<int>& columnOffsets,
             int bytesPerPixel) {
    switch (bytesPerPixel) {
    case 1:
        return DropRow<1>(from, to, columnOffsets);
    case 3:
        return DropRow<3>(from, to, columnOffsets);
    case 4:
        return DropRow<4>(from, to, columnOffsets);
    default:
        for (int offset : columnOffsets) {
            std::memcpy(to, from + offset, size_t(bytesPerPixel));
            to += bytesPerPixel;
        }
    }
}

} // namespace

QImage DropScale(const QImage& source, QSize size) {
    if (source.isNull() || size.isEmpty() || source.depth() < 8 || source.depth() % 8 != 0)
        return QImage();
    QImage target(size, source.format());
    if (target.isNull())
        return target;
    target.setColorTable(source.colorTable());

    const int bytesPerPixel = source.depth() / 8;
    std::vector<int> columnOffsets(size_t(size.width()));
    for (int x = 0; x < size.width(); ++x)
        columnOffsets[size_t(x)] = SourceIndex(x, source.width(), size.width()) * bytesPerPixel;

    for (int y = 0; y < size.height(); ++y)
        DropRow(source.constScanLine(SourceIndex(y, source.height(), size.height())),
                target.scanLine(y), columnOffsets, bytesPerPixel);
    return target;
}
