#include "stage/display/DrawPicture.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

namespace tidewheel::inline runtime {
namespace {

// Qt keeps fewer lines than this on the calling thread.
constexpr int BAND_HEIGHT = 90;
// Larger copies are not kept: a zoomed scene would hold a second screenful.
constexpr qint64 MOST_KEPT_PIXELS = 1 << 20;
// A pose seen only twice, such as one that an animation holds for two frames, would only pay for a copy.
constexpr int SIGHTINGS_BEFORE_KEEPING = 3;
// Closer than this, two placements give the same pixels but for rounding.
constexpr double SAME_PLACE = 1e-3;

bool onlyMoves(const QTransform& matrix, QSize size) {
    return matrix.type() <= QTransform::TxScale && std::abs(matrix.m11() - 1) * size.width() < 0.5 &&
           std::abs(matrix.m22() - 1) * size.height() < 0.5;
}

// Where a picture that only moves is copied to.
QPoint wholePixel(const QTransform& matrix) {
    return QPointF(matrix.dx(), matrix.dy()).toPoint();
}

// A turned picture is moved by less than half a pixel, so that its centre lies on a whole pixel: art that breathes or
// drifts in a turned pose then keeps its pixels until it has moved by a whole one, as upright art does, and art that
// turns about its centre does not shake. The placement depends only on the pose and on the pixel that the centre is
// nearest, so that pictures painted in any order agree.
QTransform onWholePixel(const QTransform& matrix, QSize size) {
    if (!matrix.isAffine() || !matrix.isRotating())
        return matrix;
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const QPointF shown = matrix.map(centre);
    const QPointF turned(matrix.m11() * centre.x() + matrix.m21() * centre.y(),
                         matrix.m12() * centre.x() + matrix.m22() * centre.y());
    return {matrix.m11(),
            matrix.m12(),
            matrix.m13(),
            matrix.m21(),
            matrix.m22(),
            matrix.m23(),
            std::round(shown.x()) - turned.x(),
            std::round(shown.y()) - turned.y(),
            matrix.m33()};
}

// Whether `to` places a turned picture as `from` does but for a turn so small that no corner moves by half a pixel, and
// a move that keeps its centre nearest the same pixel: it is then drawn as it was.
bool turnsLittle(const QTransform& from, const QTransform& to, QSize size) {
    if (!from.isAffine() || !to.isAffine() || !from.isRotating() || !to.isRotating())
        return false;
    const double by = std::remainder(std::atan2(to.m12(), to.m11()) - std::atan2(from.m12(), from.m11()), 2 * M_PI);
    const double cos = std::cos(by);
    const double sin = std::sin(by);
    const auto same = [](double first, double second) { return std::abs(first - second) < 1e-9; };
    if (!same(from.m11() * cos - from.m12() * sin, to.m11()) || !same(from.m11() * sin + from.m12() * cos, to.m12()) ||
        !same(from.m21() * cos - from.m22() * sin, to.m21()) || !same(from.m21() * sin + from.m22() * cos, to.m22()))
        return false;
    const double w = size.width() / 2.0;
    const double h = size.height() / 2.0;
    const double corner = std::max(std::hypot(from.m11() * w + from.m21() * h, from.m12() * w + from.m22() * h),
                                   std::hypot(from.m11() * w - from.m21() * h, from.m12() * w - from.m22() * h));
    if (std::abs(by) * corner >= 0.5)
        return false;
    const QPointF before = from.map(QPointF(w, h));
    const QPointF after = to.map(QPointF(w, h));
    return std::round(before.x()) == std::round(after.x()) && std::round(before.y()) == std::round(after.y());
}

// Leads from the picture's pixels to the painter's device.
QTransform placement(const QRectF& area, QSize size, const QTransform& outer) {
    return QTransform::fromTranslate(area.x(), area.y())
               .scale(area.width() / size.width(), area.height() / size.height()) *
           outer;
}

void drawInBands(QPainter& painter, const QTransform& matrix, const QImage& image) {
    QRect area = matrix.mapRect(QRectF(image.rect())).toAlignedRect() & painter.viewport();
    if (painter.hasClipping())
        area &= painter.clipBoundingRect().toAlignedRect();
    if (area.isEmpty())
        return;
    // A band clips nothing from a picture that fits in one, and Qt pays for every clip that it must undo.
    if (area.height() <= BAND_HEIGHT) {
        const QTransform outer = painter.transform();
        painter.setTransform(matrix);
        painter.drawImage(0, 0, image);
        painter.setTransform(outer);
        return;
    }
    for (int top = area.top(); top <= area.bottom(); top += BAND_HEIGHT) {
        painter.save();
        painter.setClipRect(QRect(area.left(), top, area.width(), BAND_HEIGHT), Qt::IntersectClip);
        painter.setTransform(matrix);
        painter.drawImage(0, 0, image);
        painter.restore();
    }
}

// The whole pixels by which `to` moves what `from` places, if that is all that it changes.
std::optional<QPoint> wholeShift(const QTransform& from, const QTransform& to) {
    const auto same = [](double first, double second) { return std::abs(first - second) < 1e-9; };
    const QPointF shift(to.dx() - from.dx(), to.dy() - from.dy());
    const bool isWhole = std::abs(shift.x() - std::round(shift.x())) < SAME_PLACE &&
                         std::abs(shift.y() - std::round(shift.y())) < SAME_PLACE;
    if (to.isAffine() && from.isAffine() && same(to.m11(), from.m11()) && same(to.m12(), from.m12()) &&
        same(to.m21(), from.m21()) && same(to.m22(), from.m22()) && isWhole)
        return shift.toPoint();
    return std::nullopt;
}

// Qt copies the rows of a picture without alpha, but blends one with alpha pixel by pixel even where it is opaque. So
// the opaque part of a large picture, such as a landscape behind a whole screen, is copied as pixels without alpha,
// which are the same bytes, and only the margin around it is blended.
void copyPicture(QPainter& painter, QPoint at, const QImage& image, const QRect& opaque) {
    // Below this many pixels, the calls for the margin cost more than blending saves.
    constexpr qint64 WORTH_COPYING = 64 * 64;
    QRect shown(at, image.size());
    if (painter.hasClipping())
        shown &= painter.clipBoundingRect().toAlignedRect();
    const QRect solid = opaque.translated(at) & shown;
    const bool isStraight =
        (image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_ARGB32) &&
        painter.opacity() == 1 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    if (!isStraight || qint64(solid.width()) * solid.height() < WORTH_COPYING) {
        painter.drawImage(at, image);
        return;
    }
    const QRect inside = solid.translated(-at);
    const QImage rows(image.constScanLine(inside.y()) + inside.x() * 4, inside.width(), inside.height(),
                      image.bytesPerLine(), QImage::Format_RGB32);
    painter.drawImage(solid.topLeft(), rows);
    const QRect margins[] = {
        {shown.left(), shown.top(), shown.width(), solid.top() - shown.top()},
        {shown.left(), solid.bottom() + 1, shown.width(), shown.bottom() - solid.bottom()},
        {shown.left(), solid.top(), solid.left() - shown.left(), solid.height()},
        {solid.right() + 1, solid.top(), shown.right() - solid.right(), solid.height()},
    };
    for (const QRect& margin : margins) {
        if (!margin.isEmpty())
            painter.drawImage(margin.topLeft(), image, margin.translated(-at));
    }
}

// Counts the frames, so that a pose is seen once in each.
quint64 currentFrame = 0;
bool paintsStage = false;

}  // namespace

void ResampledPicture::nextFrame() {
    ++currentFrame;
}

ResampledPicture::StagePainting::StagePainting(bool isStage) : _wasStage(std::exchange(paintsStage, isStage)) {}

ResampledPicture::StagePainting::~StagePainting() {
    paintsStage = _wasStage;
}

void ResampledPicture::draw(QPainter& painter, const QTransform& matrix, const QImage& image) {
    // A copy resampled roughly, as the stage is drawn while a screen changes, is no copy of a smooth one.
    const bool isSmooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    const bool isFollowed = image.cacheKey() == _source && isSmooth == _isSmooth && wholeShift(_matrix, matrix);
    // A snapshot in a pose of its own, such as a glowing look that is drawn between two frames, leaves the stage's pose
    // and its copy to the frames after it.
    if (!isFollowed && !paintsStage && _followsStage) {
        drawInBands(painter, matrix, image);
        return;
    }
    if (!isFollowed) {
        // The pose to keep on the stage outlives the copy.
        const std::optional<QTransform> turned = _turned;
        const qint64 turnedSource = _turnedSource;
        *this = {};
        _turned = turned;
        _turnedSource = turnedSource;
        _source = image.cacheKey();
        _matrix = matrix;
        _frame = currentFrame;
        _followsStage = paintsStage;
        _isSmooth = isSmooth;
    } else if (_copy.isNull() && std::exchange(_frame, currentFrame) != currentFrame &&
               ++_sightings == SIGHTINGS_BEFORE_KEEPING) {
        keep(painter, matrix, image);
    }
    if (_copy.isNull()) {
        drawInBands(painter, matrix, image);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(_corner + *wholeShift(_matrix, matrix), _copy);
    painter.restore();
}

QTransform ResampledPicture::pose(const QTransform& asked, const QImage& image) {
    if (!paintsStage)
        return asked;
    if (_turned && _turnedSource == image.cacheKey() && turnsLittle(*_turned, asked, image.size()))
        return *_turned;
    _turned = asked;
    _turnedSource = image.cacheKey();
    return asked;
}

void ResampledPicture::keep(const QPainter& painter, const QTransform& matrix, const QImage& image) {
    const QRect area = matrix.mapRect(QRectF(image.rect())).toAlignedRect();
    if (qint64(area.width()) * area.height() > MOST_KEPT_PIXELS)
        return;
    _copy = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    _copy.fill(Qt::transparent);
    QPainter resampler(&_copy);
    resampler.setRenderHints(painter.renderHints());
    drawInBands(resampler, matrix * QTransform::fromTranslate(-area.x(), -area.y()), image);
    _matrix = matrix;
    _corner = area.topLeft();
}

void drawPicture(QPainter& painter, const QRectF& area, const QImage& image, ResampledPicture* kept,
                 const QRect& opaque) {
    if (image.isNull())
        return;
    const QTransform outer = painter.transform();
    const QTransform matrix = placement(area, image.size(), outer);
    const bool isCopied = onlyMoves(matrix, image.size());
    // A smoothed outline would cut every line into several; art that turns has a clear margin instead. Qt works out
    // its shortcuts again at every change of the hints, so only a change is made.
    const QPainter::RenderHints hints = painter.renderHints();
    const QPainter::RenderHints dropped =
        hints & (isCopied ? QPainter::Antialiasing | QPainter::SmoothPixmapTransform : QPainter::Antialiasing);
    if (dropped)
        painter.setRenderHints(dropped, false);
    painter.resetTransform();
    if (isCopied)
        copyPicture(painter, wholePixel(matrix), image, opaque);
    else if (kept)
        kept->draw(painter, onWholePixel(kept->pose(matrix, image), image.size()), image);
    else
        drawInBands(painter, onWholePixel(matrix, image.size()), image);
    if (dropped)
        painter.setRenderHints(dropped);
    painter.setTransform(outer);
}

std::optional<QRect> copiedPixels(const QRectF& area, QSize size, const QTransform& outer) {
    const QTransform matrix = placement(area, size, outer);
    if (size.isEmpty() || !onlyMoves(matrix, size))
        return std::nullopt;
    return QRect(wholePixel(matrix), size);
}

QRect opaqueArea(const QImage& image) {
    if (image.isNull() || !image.hasAlphaChannel())
        return image.rect();
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_ARGB32)
        return {};
    const auto line = [&](int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); };
    const auto isOpaque = [](QRgb pixel) { return qAlpha(pixel) == 255; };
    // The opaque run through the middle of the middle row, then the rows above and below it that are opaque all along
    // that run.
    const QPoint middle = image.rect().center();
    const QRgb* row = line(middle.y());
    if (!isOpaque(row[middle.x()]))
        return {};
    int left = middle.x();
    while (left > 0 && isOpaque(row[left - 1]))
        --left;
    int right = middle.x();
    while (right + 1 < image.width() && isOpaque(row[right + 1]))
        ++right;
    const auto isOpaqueRow = [&](int y) { return std::all_of(line(y) + left, line(y) + right + 1, isOpaque); };
    int top = middle.y();
    while (top > 0 && isOpaqueRow(top - 1))
        --top;
    int bottom = middle.y();
    while (bottom + 1 < image.height() && isOpaqueRow(bottom + 1))
        ++bottom;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool drawsAlike(const QRectF& area, const QImage& image, const QTransform& before, const QTransform& after,
                const ResampledPicture* kept) {
    const QSize size = image.size();
    const QTransform first = placement(area, size, before);
    const QTransform second = placement(area, size, after);
    if (first == second)
        return true;
    const bool isCopied = onlyMoves(first, size);
    if (isCopied != onlyMoves(second, size))
        return false;
    if (isCopied)
        return wholePixel(first) == wholePixel(second);
    if (kept && kept->_turned && kept->_turnedSource == image.cacheKey())
        return turnsLittle(*kept->_turned, second, size) ||
               onWholePixel(*kept->_turned, size) == onWholePixel(second, size);
    return onWholePixel(first, size) == onWholePixel(second, size);
}

}  // namespace tidewheel::inline runtime
