#pragma once

// A loaded picture, vector or bitmap, which can be drawn sharp at any size.
//
// A drawing may hold a rectangle with the id "stretch": when it is stretched, only the rows and columns that this
// rectangle crosses grow, so corners keep their shape.

#include "runtime/core/Object.h"

#include <QImage>
#include <QRectF>

class QPainter;
class QSvgRenderer;

namespace tidewheel::toolkit {

class Picture : public Object {
public:
    // Null when the bytes are no picture.
    static Ref<Picture> decode(const QByteArray& bytes);

    explicit Picture(QImage bitmap);
    explicit Picture(std::shared_ptr<QSvgRenderer> drawing);

    // In stage units: a bitmap of double density has twice as many pixels.
    QSizeF size() const { return _size; }
    // Null for a drawing.
    const QImage& bitmap() const { return _bitmap; }
    // The whole picture, at so many pixels.
    QImage toImage(QSize pixels) const { return render(pixels, _size); }

    void draw(QPainter& painter, const QRectF& area) const;
    void drawRepeated(QPainter& painter, const QRectF& area) const;

private:
    struct Rendering {
        QSizeF shownSize;
        QImage image;
    };

    QImage renderingFor(const QPainter& painter, QSizeF shownSize) const;
    QImage render(QSize pixels, QSizeF shownSize) const;
    void renderSlices(QPainter& painter, QSize pixels, QSizeF shownSize) const;

    QImage _bitmap;
    std::shared_ptr<QSvgRenderer> _drawing;
    QSizeF _size;
    QRectF _stretch;
    mutable QList<Rendering> _recent;
};

}  // namespace tidewheel::toolkit
