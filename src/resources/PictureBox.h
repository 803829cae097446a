#pragma once

#include "resources/JpegPicture.h"

#include <QWidget>
#include <exception>
#include <memory>

// A picture control that stretches its picture over its whole rectangle, each axis by
// its own factor, by nearest-neighbour sampling (rows and columns dropped, nothing
// averaged, nothing cropped). The picture is taken at the first paint and kept. A picture
// that cannot be decoded raises its error once, after that paint, and leaves the control
// showing the window's ground.
class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent);

    void SetPicture(std::shared_ptr<JpegPicture> picture);
    // Decodes the picture on a thread of its own and stretches it there to the control's
    // present size, ready for the first paint; a paint at another size stretches anew.
    void StretchAhead();
    const JpegPicture* Picture() const { return picture_.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool Stretch();
    void ReportFailure(std::exception_ptr error);

    std::shared_ptr<JpegPicture> picture_;
    QImage stretched_;
    bool failed_ = false;
};
