#pragma once

// JPEG pictures decoded with libjpeg from memory.
//
// Decoding gives RGB at full size with the accurate integer inverse DCT and smooth chroma
// upsampling. For a display of 8 bits per pixel or fewer it gives instead an indexed
// picture of at most 236 colours, quantised by libjpeg in two passes with Floyd-Steinberg
// dithering. A stream libjpeg rejects raises EJPEG with libjpeg's message number; its
// warnings and trace messages are dropped.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <functional>
#include <future>
#include <optional>
#include <stdexcept>

class EJPEG : public std::runtime_error {
public:
    explicit EJPEG(int messageCode);
    int MessageCode() const { return messageCode_; }

private:
    int messageCode_;
};

struct JpegHeader {
    QSize size;
    int components;
    bool progressive;
};

JpegHeader ReadJpegHeader(const QByteArray& stream);
QImage DecodeJpeg(const QByteArray& stream, int displayDepth);

// A built-in picture: its header is read when it is made, the picture itself decoded
// once, whole, and kept from its first use on.
class JpegPicture {
public:
    JpegPicture(QByteArray stream, int displayDepth);

    // Starts decoding the picture on a thread of its own, so that it is ready by its first
    // use, which then takes it instead of decoding. `alsoMake`, when given, makes a second
    // image from the decoded one on that thread too (a copy stretched to the size it will
    // be shown at); MadeAhead() hands it over. The thread works on images only: nothing
    // else of the program runs on it.
    void DecodeAhead(std::function<QImage(const QImage&)> alsoMake = {});

    const JpegHeader& Header() const { return header_; }
    // Whether the picture has had its first use and is kept.
    bool IsDecoded() const { return image_.has_value(); }
    // The picture; the first use decodes it, or waits for the decoding ahead. A stream the
    // decoder rejects raises EJPEG at every use.
    const QImage& Image();
    // The image made ahead from the decoded one, once Image() has taken the picture, and
    // only once; a null image otherwise.
    QImage MadeAhead();

private:
    struct Decoded {
        QImage picture;
        QImage made;
    };

    QByteArray stream_;
    int displayDepth_;
    JpegHeader header_;
    std::future<Decoded> ahead_;
    std::optional<QImage> image_;
    QImage madeAhead_;
};
