#include "resources/JpegPicture.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <utility>

// libjpeg is C: its error exit must not throw through its frames. It jumps back to
// RunInLibrary, outside them, which throws EJPEG; the unwinding destroys the decompressor.

namespace {

constexpr int QuantisedColours = 236;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf back;
    int messageCode;
};

extern "C" void LeaveLibrary(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    errors->messageCode = errors->base.msg_code;
    std::longjmp(errors->back, 1);
}

extern "C" void DropMessage(j_common_ptr, int) {}
extern "C" void DropOutput(j_common_ptr) {}

// The decompressor with its error manager and memory source, destroyed on every way out.
class Decompressor {
public:
    Decompressor() {
        cinfo_.err = jpeg_std_error(&errors_.base);
        errors_.base.error_exit = LeaveLibrary;
        errors_.base.emit_message = DropMessage;
        errors_.base.output_message = DropOutput;
        errors_.messageCode = 0;
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo_); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    jpeg_decompress_struct* cinfo() { return &cinfo_; }
    ErrorManager& errors() { return errors_; }

private:
    jpeg_decompress_struct cinfo_{};
    ErrorManager errors_{};
};

void Open(jpeg_decompress_struct* cinfo, const QByteArray& stream) {
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, reinterpret_cast<const unsigned char*>(stream.constData()),
                 static_cast<unsigned long>(stream.size()));
    jpeg_read_header(cinfo, TRUE);
}

void ReadHeaderInto(jpeg_decompress_struct* cinfo, const QByteArray& stream, JpegHeader* header) {
    Open(cinfo, stream);
    header->size = QSize(int(cinfo->image_width), int(cinfo->image_height));
    header->components = cinfo->num_components;
    header->progressive = jpeg_has_multiple_scans(cinfo);
}

void DecodeInto(jpeg_decompress_struct* cinfo, const QByteArray& stream, int displayDepth,
                QImage* image) {
    Open(cinfo, stream);
    cinfo->out_color_space = JCS_RGB;
    cinfo->dct_method = JDCT_ISLOW;
    cinfo->do_fancy_upsampling = TRUE;
    const bool quantise = displayDepth <= 8;
    if (quantise) {
        cinfo->quantize_colors = TRUE;
        cinfo->desired_number_of_colors = QuantisedColours;
        cinfo->two_pass_quantize = TRUE;
        cinfo->dither_mode = JDITHER_FS;
    }
    jpeg_start_decompress(cinfo);
    const int width = int(cinfo->output_width);
    const int height = int(cinfo->output_height);
    *image = QImage(width, height, quantise ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    if (image->isNull())
        throw std::bad_alloc();
    if (quantise) {
        QList<QRgb> palette;
        for (int i = 0; i < cinfo->actual_number_of_colors; ++i)
            palette << qRgb(cinfo->colormap[0][i], cinfo->colormap[1][i], cinfo->colormap[2][i]);
        image->setColorTable(palette);
    }
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = image->scanLine(int(cinfo->output_scanline));
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_decompress(cinfo);
}

// Runs `step` with libjpeg's error exit armed: an error jumps back to the setjmp here and
// leaves as EJPEG, the caller's decompressor still whole. Kept out of line, so that this
// frame holds nothing that changes between the setjmp and the jump: what the step makes
// lives in the caller's frame, where the jump cannot clobber it.
template <typename Step>
[[gnu::noinline]] void RunInLibrary(Decompressor& decompressor, const Step& step) {
    if (setjmp(decompressor.errors().back) != 0)
        throw EJPEG(decompressor.errors().messageCode);
    step(decompressor.cinfo());
}

} // namespace

EJPEG::EJPEG(int messageCode)
    : std::runtime_error("JPEG error #" + std::to_string(messageCode)), messageCode_(messageCode) {}

JpegHeader ReadJpegHeader(const QByteArray& stream) {
    Decompressor decompressor;
    JpegHeader header{};
    RunInLibrary(decompressor,
                 [&](jpeg_decompress_struct* cinfo) { ReadHeaderInto(cinfo, stream, &header); });
    return header;
}

QImage DecodeJpeg(const QByteArray& stream, int displayDepth) {
    Decompressor decompressor;
    QImage image;
    RunInLibrary(decompressor, [&](jpeg_decompress_struct* cinfo) {
        DecodeInto(cinfo, stream, displayDepth, &image);
    });
    return image;
}

JpegPicture::JpegPicture(QByteArray stream, int displayDepth)
    : stream_(std::move(stream)), displayDepth_(displayDepth), header_(ReadJpegHeader(stream_)) {}

void JpegPicture::DecodeAhead(std::function<QImage(const QImage&)> alsoMake) {
    if (image_ || ahead_.valid())
        return;
    try {
        ahead_ = std::async(std::launch::async, [stream = stream_, depth = displayDepth_,
                                                 alsoMake = std::move(alsoMake)] {
            Decoded decoded{DecodeJpeg(stream, depth), QImage()};
            if (alsoMake)
                decoded.made = alsoMake(decoded.picture);
            return decoded;
        });
    } catch (const std::system_error&) {
        // No thread to be had: the first use decodes, as without this.
    }
}

const QImage& JpegPicture::Image() {
    if (image_)
        return *image_;
    if (ahead_.valid()) {
        std::future<Decoded> ahead = std::move(ahead_);
        Decoded decoded = ahead.get(); // the decoder's error, if any, is raised here
        image_ = std::move(decoded.picture);
        madeAhead_ = std::move(decoded.made);
    } else {
        image_ = DecodeJpeg(stream_, displayDepth_);
    }
    return *image_;
}

QImage JpegPicture::MadeAhead() {
    return std::exchange(madeAhead_, QImage());
}
