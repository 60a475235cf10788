/*
 * Draws an image into an area of the painter in one of two ways. A picture that needs no turning
 * or visible scaling is copied; any other is drawn with its full transform, in horizontal bands.
 * Both work in device pixels, and the painter gets its transform and hints back afterwards.
 */
#include "runtime/display/DrawPicture.h"

#include <QImage>
#include <QPainter>

namespace tidewheel::inline runtime {
namespace {

// Qt keeps fewer lines than this on the calling thread.
constexpr int BAND_HEIGHT = 90;

bool onlyMoves(const QTransform& matrix, QSize size) {
    // The scale may be off by less than half a pixel over the whole picture: at 100 pixels wide,
    // 1.004 gives 0.4 and passes, 1.01 gives 1 and does not.
    return matrix.type() <= QTransform::TxScale && std::abs(matrix.m11() - 1) * size.width() < 0.5 &&
           std::abs(matrix.m22() - 1) * size.height() < 0.5;
}

void drawInBands(QPainter& painter, const QTransform& matrix, const QImage& image) {
    QRect area = matrix.mapRect(QRectF(image.rect())).toAlignedRect() & painter.viewport();
    if (painter.hasClipping())
        area &= painter.clipBoundingRect().toAlignedRect();
    // An area with rows 10 to 209 has bands at 10, 100 and 190.
    for (int top = area.top(); top <= area.bottom(); top += BAND_HEIGHT) {
        painter.save();
        // Set before the matrix, because the band is in device pixels.
        painter.setClipRect(QRect(area.left(), top, area.width(), BAND_HEIGHT), Qt::IntersectClip);
        painter.setTransform(matrix);
        painter.drawImage(0, 0, image);
        painter.restore();
    }
}

}  // namespace

void drawPicture(QPainter& painter, const QRectF& area, const QImage& image) {
    // A null image has no width or height to divide by below.
    if (image.isNull())
        return;
    const QTransform outer = painter.transform();
    const QPainter::RenderHints hints = painter.renderHints();
    const QTransform matrix = QTransform::fromTranslate(area.x(), area.y())
                                  .scale(area.width() / image.width(), area.height() / image.height()) *
                              outer;
    painter.resetTransform();
    // A smoothed outline would cut every line into several; art that turns has a clear margin instead.
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (onlyMoves(matrix, image.size())) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QPointF(matrix.dx(), matrix.dy()).toPoint(), image);
    } else {
        drawInBands(painter, matrix, image);
    }
    // This call only switches hints on, which is enough, since they were only switched off above.
    painter.setRenderHints(hints);
    painter.setTransform(outer);
}

}  // namespace tidewheel::inline runtime
