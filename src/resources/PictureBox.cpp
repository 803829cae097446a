#include "resources/PictureBox.h"

#include "resources/DropScale.h"

#include <QPainter>
#include <exception>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::SetPicture(std::shared_ptr<JpegPicture> picture) {
    picture_ = std::move(picture);
    stretched_ = QImage();
    failed_ = false;
    update();
}

namespace {

// The stretched picture in the format of the window's own pixels, so that painting it is a
// plain copy. Every 24-bit colour is kept as it is.
QImage ForPainting(QImage stretched) {
    if (stretched.format() == QImage::Format_RGB888)
        stretched.convertTo(QImage::Format_RGB32);
    return stretched;
}

} // namespace

void PictureBox::StretchAhead() {
    if (!picture_)
        return;
    const QSize target = size() * devicePixelRatioF();
    picture_->DecodeAhead(
        [target](const QImage& picture) { return ForPainting(DropScale(picture, target)); });
}

void PictureBox::resizeEvent(QResizeEvent*) {
    stretched_ = QImage();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_ || failed_ || !Stretch()) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    painter.drawImage(0, 0, stretched_);
}

// Stretched to the device's pixels, so that a scaled display gets the picture's own
// detail rather than an enlargement of the small version.
bool PictureBox::Stretch() {
    const qreal ratio = devicePixelRatioF();
    if (!stretched_.isNull() && stretched_.devicePixelRatio() == ratio)
        return true;
    try {
        const QImage& picture = picture_->Image();
        stretched_ = picture_->MadeAhead();
        if (stretched_.size() != size() * ratio)
            stretched_ = ForPainting(DropScale(picture, size() * ratio));
    } catch (...) {
        ReportFailure(std::current_exception());
        return false;
    }
    stretched_.setDevicePixelRatio(ratio);
    return true;
}

// A picture that cannot be decoded is reported once, as any error that escapes a handler
// is, after this paint (a box must not open in the middle of painting); later paints show
// the window's ground in its place and do not try again.
void PictureBox::ReportFailure(std::exception_ptr error) {
    failed_ = true;
    QMetaObject::invokeMethod(
        this, [error] { std::rethrow_exception(error); }, Qt::QueuedConnection);
}
