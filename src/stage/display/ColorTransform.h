#pragma once

#include <QRgb>

class QImage;

namespace tidewheel::inline runtime {

/// Changes every pixel of an object: each channel (0 to 255) is multiplied, then offset, then clamped.
struct ColorTransform {
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;

    /// Mixes a colour (0xRRGGBB) in; an amount of 1 gives a silhouette.
    static ColorTransform tint(QRgb color, double amount = 1);

    /// Whether it does nothing but fade, which needs no work on the pixels.
    bool onlyFades() const;
    /// Works on a picture in `Format_ARGB32_Premultiplied`.
    void applyTo(QImage& image) const;

    bool operator==(const ColorTransform&) const = default;
};

}  // namespace tidewheel::inline runtime
