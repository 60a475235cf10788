#pragma once

// Effects on the finished picture of a display object. Colours are 0xRRGGBB. Blurs and distances are in stage pixels,
// whatever the object's own scale; `quality` is the number of blur passes.

#include <QRgb>
#include <QSize>
#include <array>
#include <variant>
#include <vector>

class QImage;

namespace tidewheel::inline runtime {

struct BlurFilter {
    double blurX = 4;
    double blurY = 4;
    int quality = 1;

    bool operator==(const BlurFilter&) const = default;
};

struct GlowFilter {
    QRgb color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;  ///< Leaves the halo only.

    bool operator==(const GlowFilter&) const = default;
};

struct DropShadowFilter {
    double distance = 4;
    double angle = 45;
    QRgb color = 0x000000;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;

    bool operator==(const DropShadowFilter&) const = default;
};

/// Four rows (red, green, blue, alpha) of four factors and an offset.
struct ColorMatrixFilter {
    std::array<double, 20> matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    bool operator==(const ColorMatrixFilter&) const = default;
};

using Filter = std::variant<BlurFilter, GlowFilter, DropShadowFilter, ColorMatrixFilter>;
using Filters = std::vector<Filter>;

/// The largest horizontal and vertical blur among the filters.
QSizeF largestBlur(const Filters& filters);

/// How many pixels the filters reach beyond the picture, where one stage pixel measures `scale`.
QSize filterReach(const Filters& filters, QSizeF scale);

/// Applies the filters in order to a picture in `Format_ARGB32_Premultiplied` that has their reach as a margin.
void applyFilters(const Filters& filters, QImage& image, QSizeF scale);

}  // namespace tidewheel::inline runtime
