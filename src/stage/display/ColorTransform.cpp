/*
 * Builds a tint, recognises a pure fade, and applies a transform by handing applyFilters() an
 * equivalent colour matrix rather than looping over pixels.
 */
#include "stage/display/ColorTransform.h"

#include "stage/display/Filters.h"

namespace tidewheel::inline runtime {

ColorTransform ColorTransform::tint(QRgb color, double amount) {
    const double kept = 1 - amount;
    // At an amount of 0.25, a red of 200 tinted towards 40 becomes 200 * 0.75 + 40 * 0.25 = 160;
    // alpha stays as it was.
    return {kept, kept, kept, 1, qRed(color) * amount, qGreen(color) * amount, qBlue(color) * amount, 0};
}

bool ColorTransform::onlyFades() const {
    return *this == ColorTransform{.alphaMultiplier = alphaMultiplier};
}

void ColorTransform::applyTo(QImage& image) const {
    // clang-format off
    const ColorMatrixFilter equivalent{{redMultiplier, 0, 0, 0, redOffset,
                                        0, greenMultiplier, 0, 0, greenOffset,
                                        0, 0, blueMultiplier, 0, blueOffset,
                                        0, 0, 0, alphaMultiplier, alphaOffset}};
    // clang-format on
    applyFilters({equivalent}, image, {1, 1});
}

}  // namespace tidewheel::inline runtime
