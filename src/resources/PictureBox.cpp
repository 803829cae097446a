#include "PictureBox.h"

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
    if (stretched_.isNull())
        stretched_ =
            picture_->Image().scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter painter(this);
    painter.drawImage(0, 0, stretched_);
}
