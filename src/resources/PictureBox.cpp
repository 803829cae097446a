#include "PictureBox.h"

#include "DropScale.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::SetPicture(std::shared_ptr<JpegPicture> picture) {
    picture_ = std::move(picture);
    stretched_ = QImage();
    update();
}

void PictureBox::resizeEvent(QResizeEvent*) {
    stretched_ = QImage();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (!picture_)
        return;
    // Stretched to the device's pixels, so that a scaled display gets the picture's own
    // detail rather than an enlargement of the small version.
    const qreal ratio = devicePixelRatioF();
    if (stretched_.isNull() || stretched_.devicePixelRatio() != ratio) {
        stretched_ = DropScale(picture_->Image(), size() * ratio);
        stretched_.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, stretched_);
}
