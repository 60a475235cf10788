#pragma once

// A loaded picture, vector or bitmap, which can be drawn sharp at any size. A bitmap keeps its file, and is decoded
// when it is drawn at a size not drawn before.
//
// A drawing may hold a rectangle with the id "stretch": when it is stretched, only the rows and columns that this
// rectangle crosses grow, so corners keep their shape.

#include "core/core/Object.h"
#include "stage/display/EncodedImage.h"

#include <QImage>
#include <QRectF>

class QPainter;
class QSvgRenderer;

namespace tidewheel::toolkit {

class Picture : public Object {
public:
    // Null when the bytes are no picture.
    static Ref<Picture> decode(const QByteArray& bytes);
    // The same for a file. A bitmap is read again when it is decoded, and from its plain-size copy where that serves
    // (see EncodedImage).
    static Ref<Picture> open(const QString& path);

    explicit Picture(EncodedImage bitmap);
    explicit Picture(std::shared_ptr<QSvgRenderer> drawing);

    // In stage units: a bitmap of double density has twice as many pixels.
    QSizeF size() const { return _size; }
    bool isBitmap() const { return _bitmap.has_value(); }
    // Null for a drawing.
    QImage bitmap() const { return _bitmap ? _bitmap->pixels() : QImage(); }
    // The whole picture, at so many pixels.
    QImage toImage(QSize pixels) const { return render(pixels, _size); }

    // Decodes a bitmap now at so many pixels, so that drawing it at that size finds it ready.
    void prepare(QSize pixels) const;
    // False when the bitmap waits to be decoded in a later frame; meanwhile the size last shown, if any, stands in.
    bool draw(QPainter& painter, const QRectF& area) const;
    bool drawRepeated(QPainter& painter, const QRectF& area) const;

private:
    struct Rendering {
        QSizeF shownSize;
        QImage image;
    };

    // None while the bitmap must wait.
    std::optional<QImage> renderingFor(const QPainter& painter, QSizeF shownSize) const;
    QImage render(QSize pixels, QSizeF shownSize) const;
    void renderSlices(QPainter& painter, QSize pixels, QSizeF shownSize) const;

    std::optional<EncodedImage> _bitmap;
    std::shared_ptr<QSvgRenderer> _drawing;
    QSizeF _size;
    QRectF _stretch;
    mutable QList<Rendering> _recent;
};

}  // namespace tidewheel::toolkit
