/*
 * Turns bytes or a file into a bitmap or an SVG drawing, and paints it from images made for the
 * device pixels it covers. Both draw methods ask renderingFor(), which answers from `_recent`,
 * reports that a bitmap must wait, or has render() make a new image. `_recent` is mutable, because
 * these const calls add to it and drop from it. A drawing with a stretch rectangle goes on to
 * renderSlices(), where one Cuts per axis maps units to pixels.
 */
#include "toolkit/picture/Picture.h"

#include "stage/display/DrawPicture.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace tidewheel::toolkit {
namespace {

// When the list is full, the entry added first goes, even if it was just used: a hit does not move
// an entry.
constexpr int KEPT_RENDERINGS = 16;
constexpr auto STRETCH_ID = "stretch";

// Where the three slices of one axis begin and end, in the drawing and in the pixels.
struct Cuts {
    // A length of 100 with the stretch from 30 to 70, shown 200 long on 400 pixels, has scale 2
    // and target {0, 60, 340, 400}: the ends keep their shape and the middle grows. Shown shorter
    // than both ends together (60), the ends shrink to fit and the middle vanishes.
    Cuts(double length, double stretchStart, double stretchEnd, double shownLength, int pixels)
        : source{0, stretchStart, stretchEnd, length} {
        const double tail = length - stretchEnd;
        const double scale = pixels / std::max(shownLength, stretchStart + tail);
        const int first = qRound(stretchStart * scale);
        // Both ends may round up: 81 pixels for two ends of 30 give 41 each, so the inner max
        // keeps the middle at 0 instead of -1.
        target = {0, first, std::max(first, pixels - qRound(tail * scale)), pixels};
    }

    int targetLength(int slice) const { return target[slice + 1] - target[slice]; }
    // A slice without length in the drawing gets no pixels either, and this would be 0/0;
    // renderSlices() skips it before asking.
    double scale(int slice) const { return targetLength(slice) / (source[slice + 1] - source[slice]); }
    // Where the whole drawing must start, at this slice's scale, for the slice to land on its
    // target. For the middle above: 60 - 30 * 7 = -150.
    double origin(int slice) const { return target[slice] - source[slice] * scale(slice); }

    std::array<double, 4> source;
    std::array<int, 4> target;
};

bool isDrawing(const QByteArray& start) {
    return start.left(64).trimmed().startsWith('<');
}

}  // namespace

// The first character decides: markup that is no valid SVG gives null and is not tried as a
// bitmap.
Ref<Picture> Picture::decode(const QByteArray& bytes) {
    if (isDrawing(bytes)) {
        const auto drawing = std::make_shared<QSvgRenderer>(bytes);
        return drawing->isValid() ? make<Picture>(drawing) : nullptr;
    }
    std::optional<EncodedImage> bitmap = EncodedImage::read(bytes);
    return bitmap ? make<Picture>(std::move(*bitmap)) : nullptr;
}

Ref<Picture> Picture::open(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // Peeking leaves the read position at the start, so readAll() still returns the whole file.
    if (isDrawing(file.peek(64)))
        return decode(file.readAll());
    std::optional<EncodedImage> bitmap = EncodedImage::open(path);
    return bitmap ? make<Picture>(std::move(*bitmap)) : nullptr;
}

// 200 x 100 pixels at density 2 give a size of 100 x 50. `_size` reads `_bitmap`, so it must stay
// declared after it.
Picture::Picture(EncodedImage bitmap)
    : _bitmap(std::move(bitmap)), _size(QSizeF(_bitmap->pixelSize()) / _bitmap->density()) {}

Picture::Picture(std::shared_ptr<QSvgRenderer> drawing) : _drawing(std::move(drawing)), _size(_drawing->defaultSize()) {
    if (_drawing->elementExists(STRETCH_ID))
        _stretch = _drawing->boundsOnElement(STRETCH_ID);
}

void Picture::prepare(QSize pixels) const {
    if (_bitmap)
        _bitmap->pixels(pixels);
}

bool Picture::draw(QPainter& painter, const QRectF& area) const {
    if (area.isEmpty())
        return true;
    const std::optional<QImage> rendering = renderingFor(painter, area.size());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // No value means wait; a null image means there is nothing to paint, which counts as done.
    if (!rendering) {
        // An earlier size stands in, so that a picture that grows or shrinks does not blink out while it waits.
        if (!_recent.isEmpty() && !_recent.last().image.isNull())
            drawPicture(painter, area, _recent.last().image);
        return false;
    }
    if (!rendering->isNull())
        drawPicture(painter, area, *rendering);
    return true;
}

bool Picture::drawRepeated(QPainter& painter, const QRectF& area) const {
    if (area.isEmpty() || _size.isEmpty())
        return true;
    // The tile has the picture's own size, whatever the area, so areas of different sizes share
    // one rendering.
    const std::optional<QImage> tile = renderingFor(painter, _size);
    if (!tile)
        return false;
    if (tile->isNull())
        return true;
    QBrush brush(*tile);
    // Starts the pattern at the area's corner and brings device pixels back to units: a 50 unit
    // tile rendered 100 pixels wide is scaled by 0.5.
    brush.setTransform(QTransform::fromTranslate(area.left(), area.top())
                           .scale(_size.width() / tile->width(), _size.height() / tile->height()));
    painter.fillRect(area, brush);
    return true;
}

std::optional<QImage> Picture::renderingFor(const QPainter& painter, QSizeF shownSize) const {
    const QTransform device = painter.deviceTransform();
    // The lengths of the transformed unit vectors give the scale even under rotation, where m11
    // alone may be 0.
    const QSize pixels = QSizeF(shownSize.width() * std::hypot(device.m11(), device.m12()),
                                shownSize.height() * std::hypot(device.m21(), device.m22()))
                             .toSize()
                             .expandedTo({1, 1});
    for (const Rendering& rendering : _recent) {
        // Pixels alone do not identify a sliced drawing: 100 units at zoom 2 and 200 units at zoom
        // 1 both take 200 pixels, but their corners differ in size.
        if (rendering.shownSize == shownSize && rendering.image.size() == pixels)
            return rendering.image;
    }
    if (_bitmap && !_bitmap->mayDecodeNow(pixels))
        return std::nullopt;
    if (_recent.size() == KEPT_RENDERINGS)
        _recent.removeFirst();
    _recent.append({shownSize, render(pixels, shownSize)});
    return _recent.last().image;
}

QImage Picture::render(QSize pixels, QSizeF shownSize) const {
    if (_bitmap)
        return _bitmap->pixels(pixels);

    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (_stretch.isEmpty())
        _drawing->render(&painter, image.rect());
    else
        renderSlices(painter, pixels, shownSize);
    return image;
}

void Picture::renderSlices(QPainter& painter, QSize pixels, QSizeF shownSize) const {
    const Cuts columns(_size.width(), _stretch.left(), _stretch.right(), shownSize.width(), pixels.width());
    const Cuts rows(_size.height(), _stretch.top(), _stretch.bottom(), shownSize.height(), pixels.height());
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRect slice(columns.target[column], rows.target[row], columns.targetLength(column),
                              rows.targetLength(row));
            if (slice.isEmpty())
                continue;
            // The whole drawing is rendered once per slice, scaled for that slice, and the clip
            // cuts away the rest.
            painter.setClipRect(slice);
            _drawing->render(&painter, {columns.origin(column), rows.origin(row), _size.width() * columns.scale(column),
                                        _size.height() * rows.scale(row)});
        }
    }
}

}  // namespace tidewheel::toolkit
