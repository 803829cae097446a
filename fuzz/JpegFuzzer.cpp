// Any bytes given to the JPEG decoder: a picture or EJPEG, for a true-colour display and
// for an 8-bit one, never a crash, a hang or a leak (the sanitizers watch). libjpeg's
// error exit leaves the library by longjmp; this is where that path gets exercised.

#include "resources/JpegPicture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray stream =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const JpegHeader header = ReadJpegHeader(stream);
        // The harness skips pictures too large to decode in the fuzzer's memory: their
        // headers have been read and checked, which is what such streams exercise.
        if (qint64(header.size.width()) * header.size.height() > (1 << 22))
            return 0;
        for (int depth : {24, 8}) {
            const QImage image = DecodeJpeg(stream, depth);
            if (image.size() != header.size)
                std::abort();
            if (depth == 8 && image.colorCount() > 236)
                std::abort();
        }
    } catch (const EJPEG& error) {
        if (error.MessageCode() <= 0)
            std::abort();
    }
    return 0;
}
