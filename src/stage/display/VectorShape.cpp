#include "stage/display/VectorShape.h"

#include "stage/display/DrawPicture.h"
#include "stage/display/Stage.h"

#include <QPainter>

namespace tidewheel::inline runtime {
namespace {

// A raster serves while it is shown at between these fractions of its size, so that a zoom needs few of them.
constexpr double MOST_SHRUNK = 0.6;
constexpr double MOST_GROWN = 1.1;
constexpr double HEADROOM = 1.2;
constexpr double MOST_PIXELS = 4096 * 4096;

bool serves(double rasterScale, double scale) {
    return scale >= rasterScale * MOST_SHRUNK && scale <= rasterScale * MOST_GROWN;
}

QSizeF scaleOf(const QTransform& matrix) {
    return {std::hypot(matrix.m11(), matrix.m12()), std::hypot(matrix.m21(), matrix.m22())};
}

}  // namespace

VectorShape::VectorShape(std::shared_ptr<const VectorArt> art) : _art(std::move(art)) {
    // Art that is off the screen keeps no raster of its own: the few recent ones that the art keeps serve art that
    // comes and goes, and a large one is made again when it is shown again.
    addEventListener(Event::REMOVED_FROM_STAGE, this, [this] {
        _raster.reset();
        _resampled.clear();
    });
    addEventListener(Event::ADDED_TO_STAGE, this, [this] { stage()->prepareFirstPaint(*this); });
}

void VectorShape::setArt(std::shared_ptr<const VectorArt> art) {
    _art = std::move(art);
    _raster.reset();
    _isRasterisedWhole = false;
    _resampled.clear();
    contentChanged();
    if (Stage* const shownOn = stage())
        shownOn->prepareFirstPaint(*this);
}

// Art much larger than what it is painted on, such as a landscape wider than the screen, is rasterised where it is
// shown: the part, in the raster's pixels, or nothing when that would leave out less than a quarter.
QRect VectorShape::shownPart(const QTransform& matrix, QSize deviceSize, QSizeF scale) const {
    const QRect whole = _art->pixelArea(scale);
    const QTransform toDevice = QTransform::fromScale(1 / scale.width(), 1 / scale.height()) * matrix;
    const QRect device({}, deviceSize);
    const QRect shown = toDevice.inverted().mapRect(QRectF(device)).toAlignedRect().adjusted(-1, -1, 1, 1) & whole;
    const auto pixels = [](QRect area) { return qint64(area.width()) * area.height(); };
    return 4 * pixels(shown) < 3 * pixels(whole) ? shown : QRect();
}

void VectorShape::chooseRaster(QSizeF scale, QRect part) const {
    if (_raster && isSameScale(_raster->scale, scale) &&
        _raster->covers(part.isEmpty() ? _art->pixelArea(scale) : part))
        return;
    if (_raster && _raster->isPart) {
        _isRasterisedWhole = true;
        _raster.reset();
    }
    if (_isRasterisedWhole)
        part = {};
    if (auto exact = _art->existingRaster(scale, part))
        _raster = std::move(exact);
    else if (!_raster)
        _raster = _art->raster(scale, part);
    else if (!serves(_raster->scale.width(), scale.width()) || !serves(_raster->scale.height(), scale.height()))
        _raster = _art->raster(scale.width() > _raster->scale.width() ? scale * HEADROOM : scale);
}

bool VectorShape::isDrawnWhole(const QTransform& matrix) const {
    const QRectF pixels = matrix.mapRect(_art->bounds());
    return pixels.width() * pixels.height() > MOST_PIXELS;
}

void VectorShape::paint(QPainter& painter) const {
    const QTransform matrix = painter.transform();
    const QSizeF scale = scaleOf(matrix);
    if (!_art || scale.isEmpty())
        return;
    if (isDrawnWhole(matrix)) {
        _art->draw(painter);
        return;
    }

    chooseRaster(scale, shownPart(matrix, {painter.device()->width(), painter.device()->height()}, scale));
    VectorArt::shown(_raster);
    painter.scale(1 / _raster->scale.width(), 1 / _raster->scale.height());
    drawPicture(painter, QRect(_raster->offset, _raster->image.size()), _raster->image, &_resampled,
                _raster->opaqueArea());
}

// Only the raster that chooseRaster() would make for a shape that has none yet.
std::shared_ptr<const void> VectorShape::prepareToPaint(const QTransform& matrix, QSize pixels) const {
    const QSizeF scale = scaleOf(matrix);
    if (!_art || _raster || scale.isEmpty() || isDrawnWhole(matrix))
        return nullptr;
    return _art->prepareRaster(scale, _isRasterisedWhole ? QRect() : shownPart(matrix, pixels, scale));
}

// The raster chosen here is the one that paint() goes on to draw.
bool VectorShape::paintsOver(const QTransform& matrix, QSize device, const QRect& pixels) const {
    const QSizeF scale = scaleOf(matrix);
    if (!_art || scale.isEmpty() || isDrawnWhole(matrix))
        return false;
    chooseRaster(scale, shownPart(matrix, device, scale));
    const std::optional<QRect> copied =
        copiedPixels(QRect(_raster->offset, _raster->image.size()), _raster->image.size(),
                     QTransform::fromScale(1 / _raster->scale.width(), 1 / _raster->scale.height()) * matrix);
    return copied && _raster->opaqueArea().translated(copied->topLeft()).contains(pixels);
}

// Turned art, such as the rays of a sun, reaches no farther from its middle than its raster's pixels do, which may lie
// well inside the corners of its turned box.
QRectF VectorShape::paintedBounds(const QTransform& matrix) const {
    const QRectF box = matrix.mapRect(contentBounds());
    if (!_art || !_raster || _raster->isPart || matrix.type() < QTransform::TxRotate || !matrix.isAffine() ||
        !isSameScale(_raster->scale, scaleOf(matrix)) || isDrawnWhole(matrix))
        return box;
    // The most that the raster's pixels are stretched in any direction.
    const double across = matrix.m11() / _raster->scale.width();
    const double acrossDown = matrix.m12() / _raster->scale.width();
    const double downAcross = matrix.m21() / _raster->scale.height();
    const double down = matrix.m22() / _raster->scale.height();
    const double squares = across * across + acrossDown * acrossDown + downAcross * downAcross + down * down;
    const double determinant = across * down - acrossDown * downAcross;
    const double stretch =
        std::sqrt((squares + std::sqrt(std::max(0.0, squares * squares - 4 * determinant * determinant))) / 2);
    // Smoothing reads a pixel further.
    constexpr double SAMPLED = 2;
    const double reach = (_raster->reach() + SAMPLED) * stretch;
    const QSizeF size = _raster->image.size();
    const QPointF middle = matrix.map(QPointF((_raster->offset.x() + size.width() / 2) / _raster->scale.width(),
                                              (_raster->offset.y() + size.height() / 2) / _raster->scale.height()));
    return box & QRectF(middle - QPointF(reach, reach), middle + QPointF(reach, reach));
}

bool VectorShape::paintsAlike(const QTransform& before, const QTransform& after) const {
    if (before == after)
        return true;
    // Only a raster made for the scale of both serves both.
    const QSizeF scale = scaleOf(after);
    if (!_art || !_raster || scaleOf(before) != scale || !isSameScale(_raster->scale, scale) || isDrawnWhole(before) ||
        isDrawnWhole(after))
        return false;
    const QTransform toRaster = QTransform::fromScale(1 / _raster->scale.width(), 1 / _raster->scale.height());
    return drawsAlike(QRect(_raster->offset, _raster->image.size()), _raster->image, toRaster * before,
                      toRaster * after, &_resampled);
}

}  // namespace tidewheel::inline runtime
