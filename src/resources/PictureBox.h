#pragma once

#include "JpegPicture.h"

#include <QWidget>
#include <memory>

// A picture control that stretches its picture over its whole rectangle, each axis by
// its own factor, by nearest-neighbour sampling (rows and columns dropped, nothing
// averaged, nothing cropped). The picture is decoded at the first paint and kept.
class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent);

    void SetPicture(std::shared_ptr<JpegPicture> picture);
    const JpegPicture* Picture() const { return picture_.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::shared_ptr<JpegPicture> picture_;
    QImage stretched_;
};
