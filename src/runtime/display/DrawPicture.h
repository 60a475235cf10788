#pragma once

// QPainter::drawImage, by the cheapest route. Left to itself Qt smooths even a picture that it only has to copy, and
// shares all such work among its thread pool; for sprites, the waking and waiting costs several times the work.

#include <QRectF>

class QImage;
class QPainter;

namespace tidewheel::inline runtime {

// A picture that appears upright at its own size is moved to a whole pixel.
void drawPicture(QPainter& painter, const QRectF& area, const QImage& image);

}  // namespace tidewheel::inline runtime
