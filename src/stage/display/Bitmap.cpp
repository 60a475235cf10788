#include "stage/display/Bitmap.h"

#include "core/core/Scheduler.h"
#include "stage/display/DrawPicture.h"
#include "stage/display/Stage.h"

#include <QPainter>

namespace tidewheel::inline runtime {

Ref<BitmapData> BitmapData::decode(const QByteArray& bytes) {
    std::optional<EncodedImage> file = EncodedImage::read(bytes);
    return file ? make<BitmapData>(std::move(*file)) : nullptr;
}

Ref<BitmapData> BitmapData::open(const QString& path) {
    std::optional<EncodedImage> file = EncodedImage::open(path);
    return file ? make<BitmapData>(std::move(*file)) : nullptr;
}

BitmapData::BitmapData(const QImage& image, double density)
    : _image(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)), _density(density) {}

BitmapData::BitmapData(EncodedImage file) : _file(std::move(file)), _density(_file->density()) {}

BitmapData::BitmapData(int width, int height, QRgb fill) : _image(width, height, QImage::Format_ARGB32_Premultiplied) {
    _image.fill(QColor::fromRgba(fill));
}

Ref<BitmapData> BitmapData::blank(QSizeF size, double density) {
    QImage image(int(size.width() * density), int(size.height() * density), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return make<BitmapData>(image, density);
}

QImage BitmapData::image() const {
    return _file ? _file->pixels() : _image;
}

// Halves the size while it stays at least as wide as needed. For 800 pixels across 400 units at
// 0.5 pixels per unit, 200 are needed, so 800 goes to 400 and then 200. The limit of one pixel
// also ends the loop at a scale of 0.
QSize BitmapData::sizeFor(double pixelsPerUnit) const {
    QSize size = pixelSize();
    while (size.width() >= 2 * pixelsPerUnit * width() && std::min(size.width(), size.height()) > 1)
        size /= 2;
    return size;
}

QImage BitmapData::imageFor(double pixelsPerUnit) const {
    const QSize size = sizeFor(pixelsPerUnit);
    if (_file)
        return _file->pixels(size);
    if (size == _image.size())
        return _image;
    // The key changes with the pixels, so the one reduced copy that is kept is made anew when
    // either they or the size differ.
    if (std::exchange(_reducedFrom, _image.cacheKey()) != _image.cacheKey() || _reduced.size() != size)
        _reduced = _image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return _reduced;
}

bool BitmapData::isReadyToPaint(double pixelsPerUnit) const {
    return !_file || _file->mayDecodeNow(sizeFor(pixelsPerUnit));
}

QRect BitmapData::opaqueArea(const QImage& image) const {
    if (std::exchange(_opacityOf, image.cacheKey()) != image.cacheKey())
        _opaqueArea = runtime::opaqueArea(image);
    return _opaqueArea;
}

// Has to run before the pixels are changed: from here on they live in memory and the file is let
// go, so imageFor no longer reads the old picture from it.
void BitmapData::ownPixels() {
    if (_file)
        _image = std::exchange(_file, std::nullopt)->pixels();
    _reduced = {};
}

void BitmapData::draw(const DisplayObject& source, const QTransform& matrix, StageQuality quality) {
    ownPixels();
    if (isDisposed())
        return;
    // Into a copy, since the source may show these very pixels.
    QImage drawn = _image.copy();
    Renderer::draw(source, drawn, matrix * QTransform::fromScale(_density, _density), quality, _density);
    _image = drawn;
    dispatchEvent(Event(Event::CHANGE));
}

void BitmapData::fillRect(const QRectF& area, QRgb color) {
    ownPixels();
    if (isDisposed())
        return;
    QPainter painter(&_image);
    // Replaces pixels, alpha included, so a transparent colour erases.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.scale(_density, _density);
    painter.fillRect(area, QColor::fromRgba(color));
    // Ended before the event, so that listeners do not meet the image with a painter still at work
    // on it.
    painter.end();
    dispatchEvent(Event(Event::CHANGE));
}

void BitmapData::dispose() {
    _file.reset();
    _reduced = {};
    _image = {};
    dispatchEvent(Event(Event::CHANGE));
}

Bitmap::Bitmap(BitmapData* pixels) {
    setBitmapData(pixels);
    addEventListener(Event::ADDED_TO_STAGE, this, [this] { stage()->prepareFirstPaint(*this); });
    addEventListener(Event::REMOVED_FROM_STAGE, this, [this] { _resampled.clear(); });
}

void Bitmap::setBitmapData(BitmapData* pixels) {
    // The local reference keeps the former data alive while its listener is removed.
    if (const Ref<BitmapData> former = std::exchange(_pixels, pixels))
        former->removeEventListeners(this);
    _resampled.clear();
    if (pixels)
        pixels->addEventListener(Event::CHANGE, this, [this] { contentChanged(); });
    contentChanged();
    if (Stage* const shownOn = stage(); shownOn && pixels)
        shownOn->prepareFirstPaint(*this);
}

QRectF Bitmap::contentBounds() const {
    return _pixels ? QRectF(0, 0, _pixels->width(), _pixels->height()) : QRectF();
}

namespace {

double scaleOf(const QTransform& device) {
    // The longer axis counts: a picture stretched to 2 by 0.5 is prepared for 2. Turning it
    // changes nothing.
    return std::max(std::hypot(device.m11(), device.m12()), std::hypot(device.m21(), device.m22()));
}

}  // namespace

std::shared_ptr<const void> Bitmap::prepareToPaint(const QTransform& matrix, QSize) const {
    return _pixels && !_pixels->isDisposed() ? _pixels->decodeForFrame(scaleOf(matrix)) : nullptr;
}

void Bitmap::paint(QPainter& painter) const {
    if (!_pixels || _pixels->isDisposed())
        return;
    const double scale = scaleOf(painter.deviceTransform());
    if (!_pixels->isReadyToPaint(scale)) {
        // Asks for another paint later, when decoding may be allowed. The reference is weak
        // because the bitmap can be gone by then.
        Scheduler::post([self = Weak<const Bitmap>(this)] {
            if (const auto bitmap = self.lock())
                const_cast<Bitmap&>(*bitmap).contentChanged();
        });
        if (const QImage standIn = _pixels->standIn(); !standIn.isNull())
            drawPicture(painter, contentBounds(), standIn);
        return;
    }
    const QImage image = _pixels->imageFor(scale);
    // A turned picture is drawn in the very pose that it is asked for.
    ResampledPicture* const kept = painter.transform().isRotating() ? nullptr : &_resampled;
    drawPicture(painter, contentBounds(), image, kept, _pixels->opaqueArea(image));
}

bool Bitmap::paintsOver(const QTransform& matrix, QSize /*device*/, const QRect& pixels) const {
    const double scale = scaleOf(matrix);
    if (!_pixels || _pixels->isDisposed() || !_pixels->isReadyToPaint(scale))
        return false;
    const QImage image = _pixels->imageFor(scale);
    const std::optional<QRect> copied = copiedPixels(contentBounds(), image.size(), matrix);
    // The opaque area counts from the image's corner, so one that starts at 0,0 in an image copied
    // to 10,20 has to be moved there before the comparison.
    return copied && _pixels->opaqueArea(image).translated(copied->topLeft()).contains(pixels);
}

}  // namespace tidewheel::inline runtime
