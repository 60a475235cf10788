#pragma once

// Shows vector art, through a raster made at the scale at which it appears. It takes taps where it paints.

#include "stage/display/DisplayObject.h"
#include "stage/display/DrawPicture.h"
#include "stage/display/VectorArt.h"

namespace tidewheel::inline runtime {

class VectorShape : public DisplayObject {
public:
    explicit VectorShape(std::shared_ptr<const VectorArt> art = nullptr);

    const std::shared_ptr<const VectorArt>& art() const { return _art; }
    void setArt(std::shared_ptr<const VectorArt> art);

protected:
    QRectF contentBounds() const override { return _art ? _art->bounds() : QRectF(); }
    bool hitsContent(QPointF point) const override { return _art && _art->covers(point); }
    void paint(QPainter& painter) const override;
    bool paintsAlike(const QTransform& before, const QTransform& after) const override;
    QRectF paintedBounds(const QTransform& matrix) const override;
    std::shared_ptr<const void> prepareToPaint(const QTransform& matrix, QSize pixels) const override;
    bool paintsOver(const QTransform& matrix, QSize device, const QRect& pixels) const override;

private:
    // Art shown this large is drawn as it is: a raster would take too much memory.
    bool isDrawnWhole(const QTransform& matrix) const;
    QRect shownPart(const QTransform& matrix, QSize deviceSize, QSizeF scale) const;
    void chooseRaster(QSizeF scale, QRect part) const;

    std::shared_ptr<const VectorArt> _art;
    mutable std::shared_ptr<const Raster> _raster;
    // Once art has moved or zoomed beyond the part of it that was rasterised, it is rasterised whole.
    mutable bool _isRasterisedWhole = false;
    mutable ResampledPicture _resampled;
};

}  // namespace tidewheel::inline runtime
