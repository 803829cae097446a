#include "PictureBox.h"

#include "DropScale.h"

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
        stretched_ = DropScale(picture_->Image(), size() * ratio);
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
