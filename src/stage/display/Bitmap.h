#pragma once

// Pixels, which any number of bitmaps may share, and the display object that shows them.

#include "stage/display/DrawPicture.h"
#include "stage/display/EncodedImage.h"
#include "stage/display/Renderer.h"

#include <QImage>

namespace tidewheel::inline runtime {

// Sends Event::CHANGE when its pixels have changed.
class BitmapData : public EventDispatcher {
public:
    // Null when the bytes are no picture. A "Density" text in the file says how many pixels make one unit. The file is
    // decoded when its pixels are first wanted, and then kept only while the shared cache has room.
    static Ref<BitmapData> decode(const QByteArray& bytes);
    // The same for a file, which is read again when it is decoded (see EncodedImage).
    static Ref<BitmapData> open(const QString& path);
    // Transparent, and `size` units large.
    static Ref<BitmapData> blank(QSizeF size, double density);

    explicit BitmapData(const QImage& image, double density = 1);
    explicit BitmapData(EncodedImage file);
    // `fill` is 0xAARRGGBB.
    BitmapData(int width, int height, QRgb fill = 0);

    QImage image() const;
    double density() const { return _density; }
    // In stage units; 0 once it is disposed.
    double width() const { return pixelSize().width() / _density; }
    double height() const { return pixelSize().height() / _density; }
    // The image, or a smaller copy when it is shown at under half its pixels: painting alone would leave that jagged.
    QImage imageFor(double pixelsPerUnit) const;
    // False while a file waits for its turn to be decoded in this frame.
    bool isReadyToPaint(double pixelsPerUnit) const;
    // Decodes the file ahead of the frame that is to paint it at this scale; see EncodedImage::decodeForFrame().
    std::shared_ptr<const void> decodeForFrame(double pixelsPerUnit) const {
        return _file ? _file->decodeForFrame(sizeFor(pixelsPerUnit)) : nullptr;
    }
    // What is shown meanwhile: the pixels last decoded, at whatever size, or null.
    QImage standIn() const { return _file ? _file->standIn() : QImage(); }
    // The opaque pixels of `image`, one that imageFor() gave, as opaqueArea() finds them.
    QRect opaqueArea(const QImage& image) const;
    Ref<BitmapData> clone() const { return _file ? make<BitmapData>(*_file) : make<BitmapData>(_image, _density); }

    // Paints the object, with its filters and colours, and with `matrix` in place of its own position.
    void draw(const DisplayObject& source, const QTransform& matrix = {}, StageQuality quality = StageQuality::High);
    void fillRect(const QRectF& area, QRgb color);
    // Frees the pixels; the bitmaps over them show nothing from then on.
    void dispose();
    bool isDisposed() const { return pixelSize().isEmpty(); }

private:
    QSize pixelSize() const { return _file ? _file->pixelSize() : _image.size(); }
    QSize sizeFor(double pixelsPerUnit) const;
    // Changing pixels are the bitmap's own from then on.
    void ownPixels();

    QImage _image;
    std::optional<EncodedImage> _file;
    double _density = 1;
    mutable QImage _reduced;
    mutable qint64 _reducedFrom = 0;
    // The picture last asked about, and its answer: decoded pixels are looked at once.
    mutable qint64 _opacityOf = 0;
    mutable QRect _opaqueArea;
};

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(BitmapData* pixels = nullptr);

    const Ref<BitmapData>& bitmapData() const { return _pixels; }
    void setBitmapData(BitmapData* pixels);

protected:
    QRectF contentBounds() const override;
    void paint(QPainter& painter) const override;
    std::shared_ptr<const void> prepareToPaint(const QTransform& matrix, QSize pixels) const override;
    bool paintsOver(const QTransform& matrix, QSize device, const QRect& pixels) const override;

private:
    Ref<BitmapData> _pixels;
    // A picture shown at another size, such as a photo on a board, is resampled once for a pose that it keeps.
    mutable ResampledPicture _resampled;
};

}  // namespace tidewheel::inline runtime
