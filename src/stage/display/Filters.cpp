/*
 * Filters run one after another over a premultiplied 32-bit picture, each working in place on the
 * result of the one before. Glows and shadows share one path: the picture's alpha is copied at an
 * offset, blurred as a single channel and turned into colour through a table of shades. Plain
 * blurs use the same box blur on four channels, and a colour matrix goes pixel by pixel. The reach
 * comes from the same kernels and offsets as the painting, so the two must change together.
 */
#include "stage/display/Filters.h"

#include <QImage>
#include <QtMath>
#include <algorithm>
#include <cstring>
#include <optional>
#include <span>

namespace tidewheel::inline runtime {
namespace {

constexpr double MAX_BLUR = 255;
constexpr int MAX_PASSES = 3;

/// A blur in device pixels.
struct Kernel {
    int radiusX;
    int radiusY;
    int passes;

    QSize reach() const { return {radiusX * passes, radiusY * passes}; }
};

// A filter's blur is the full width of the window, so the radius is half of it, scaled: a blur of
// 4 at scale 2 gives 4 device pixels each way. The width is limited before scaling, and a quality
// of 0 still gives one pass.
Kernel kernelOf(const BlurFilter& blur, QSizeF scale) {
    const auto radius = [](double width, double factor) {
        return qRound(std::clamp(width, 0.0, MAX_BLUR) * factor / 2);
    };
    return {radius(blur.blurX, scale.width()), radius(blur.blurY, scale.height()),
            std::clamp(blur.quality, 1, MAX_PASSES)};
}

/// A glow is a shadow that falls straight under the object.
std::optional<DropShadowFilter> asShadow(const Filter& filter) {
    if (const auto* glow = std::get_if<GlowFilter>(&filter)) {
        return DropShadowFilter{0,
                                0,
                                glow->color,
                                glow->alpha,
                                glow->blurX,
                                glow->blurY,
                                glow->strength,
                                glow->quality,
                                glow->inner,
                                glow->knockout};
    }
    const auto* shadow = std::get_if<DropShadowFilter>(&filter);
    return shadow ? std::optional(*shadow) : std::nullopt;
}

BlurFilter blurOf(const Filter& filter) {
    if (const auto shadow = asShadow(filter)) {
        return {shadow->blurX, shadow->blurY, shadow->quality};
    }
    const auto* blur = std::get_if<BlurFilter>(&filter);
    return blur ? *blur : BlurFilter{0, 0};
}

QPoint offsetOf(const DropShadowFilter& shadow, QSizeF scale) {
    const double angle = qDegreesToRadians(shadow.angle);
    return {qRound(std::cos(angle) * shadow.distance * scale.width()),
            qRound(std::sin(angle) * shadow.distance * scale.height())};
}

// One span can run across all rows because 32-bit pixels leave no padding at the end of a row.
std::span<QRgb> pixelsOf(QImage& image) {
    return {reinterpret_cast<QRgb*>(image.bits()), static_cast<size_t>(image.width()) * image.height()};
}

/// Averages each of `LANES` neighbouring bytes over `radius` steps each way, where a step is `stride` bytes; outside
/// counts as 0. With a fixed number of lanes the sums stay in registers and are added side by side.
template <int LANES>
void boxBlur(const uchar* from, uchar* to, qsizetype stride, int steps, int radius) {
    // Rounding the reciprocal up keeps a flat area flat. For radius 1 it is 349526, and three
    // bytes of 255 give 765 * 349526 >> 20 = 255, where 349525 would give 254. The result fits a
    // byte while 255 * (2 * radius + 1) stays below 1 << 20.
    const int reciprocal = (1 << 20) / (2 * radius + 1) + 1;
    std::array<int, LANES> sums{};
    const auto accumulate = [&](const uchar* values, int sign) {
        for (int lane = 0; lane < LANES; ++lane)
            sums[lane] += sign * values[lane];
    };
    const auto average = [&](uchar* values) {
        for (int lane = 0; lane < LANES; ++lane)
            values[lane] = static_cast<uchar>((sums[lane] * reciprocal) >> 20);
    };
    // The window's front edge enters, and its back edge leaves, one step at a time.
    const uchar* front = from;
    // The back edge reads its bytes again after `to` has been written, so the two buffers must not
    // overlap.
    const uchar* back = from;
    for (int step = 0; step < std::min(radius, steps); ++step, front += stride)
        accumulate(front, 1);
    // The front edge is inside before `ahead`, the back edge from `radius` on.
    const int ahead = std::max(steps - radius, 0);
    // With 5 steps and radius 1, byte 0 is loaded beforehand, step 0 only adds, steps 1 to 3 add
    // and drop, and step 4 only drops.
    int step = 0;
    for (; step < std::min(ahead, radius); ++step, to += stride, front += stride) {
        accumulate(front, 1);
        average(to);
    }
    for (; step < ahead; ++step, to += stride, front += stride, back += stride) {
        accumulate(front, 1);
        average(to);
        accumulate(back, -1);
    }
    // The window already holds the whole line here, so neither edge moves: with 3 steps and radius
    // 2 this is step 1.
    for (; step < std::min(radius, steps); ++step, to += stride)
        average(to);
    for (; step < steps; ++step, to += stride, back += stride) {
        average(to);
        accumulate(back, -1);
    }
}

// Sixteen columns at a time, so that each row is read a whole register at once.
void blurColumns(const uchar* from, uchar* to, int rowLength, int rows, int radius) {
    constexpr int BLOCK = 16;
    int column = 0;
    for (; column + BLOCK <= rowLength; column += BLOCK)
        boxBlur<BLOCK>(from + column, to + column, rowLength, rows, radius);
    for (; column < rowLength; ++column)
        boxBlur<1>(from + column, to + column, rowLength, rows, radius);
}

void blurRows(const uchar* from, uchar* to, QSize size, int channels, int radius) {
    const qsizetype rowLength = qsizetype(size.width()) * channels;
    for (qsizetype row = 0; row < size.height(); ++row) {
        const uchar* source = from + row * rowLength;
        uchar* target = to + row * rowLength;
        if (channels == 1)
            boxBlur<1>(source, target, 1, size.width(), radius);
        else
            boxBlur<4>(source, target, 4, size.width(), radius);
    }
}

/// Blurs pictures of one or four channels.
void blur(uchar* bytes, QSize size, int channels, const Kernel& kernel) {
    std::vector<uchar> scratch(static_cast<size_t>(size.width()) * channels * size.height());
    for (int pass = 0; pass < kernel.passes; ++pass) {
        // Rows go into the scratch buffer and columns come back, so each pass ends in `bytes`. A
        // radius of 0 just copies, but the copy is still needed.
        blurRows(bytes, scratch.data(), size, channels, kernel.radiusX);
        blurColumns(scratch.data(), bytes, size.width() * channels, size.height(), kernel.radiusY);
    }
}

/// Multiplies all four channels by `factor` / 255.
QRgb scaled(QRgb pixel, uint factor) {
    // Turns 255 into 256, so that the shift by 8 leaves a pixel unchanged at full factor.
    factor += factor >> 7;
    // Two channels are multiplied at once, each with 8 spare bits above it: 255 * 256 still fits
    // in 16.
    return (((pixel & 0x00FF00FF) * factor >> 8) & 0x00FF00FF) | (((pixel >> 8) & 0x00FF00FF) * factor & 0xFF00FF00);
}

std::vector<uchar> shiftedAlpha(const QImage& image, QPoint offset) {
    std::vector<uchar> alpha(static_cast<size_t>(image.width()) * image.height());
    // Only the overlap is copied and the rest stays 0: with a width of 10 and an offset of 3,
    // columns 3 to 9 take columns 0 to 6.
    const QRect area = image.rect() & image.rect().translated(offset);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y - offset.y()));
        uchar* target = alpha.data() + qsizetype(y) * image.width();
        for (int x = area.left(); x <= area.right(); ++x) {
            target[x] = static_cast<uchar>(qAlpha(row[x - offset.x()]));
        }
    }
    return alpha;
}

// Lays the shade under the pixels that let it show. Most pixels of a picture with a halo are either opaque, inside it,
// or clear, around it: a clear pixel takes the shade as it is.
void layUnder(std::span<QRgb> pixels, const uchar* levels, const std::array<QRgb, 256>& shades) {
    constexpr std::size_t RUN = 8;
    std::size_t index = 0;
    const auto isOpaqueRun = [&] {
        QRgb all = 0xFF000000;
        for (std::size_t step = 0; step < RUN; ++step)
            all &= pixels[index + step];
        return all >> 24 == 0xFF;
    };
    const auto layOne = [&] {
        const uint density = levels[index];
        QRgb& pixel = pixels[index];
        const uint alpha = qAlpha(pixel);
        // Premultiplied channels are at most their alpha, and the scaled shade is at most 255 -
        // alpha, so the sum cannot carry into the next channel.
        if (density != 0 && alpha != 255)
            pixel += alpha == 0 ? shades[density] : scaled(shades[density], 255 - alpha);
        ++index;
    };
    while (index + RUN <= pixels.size()) {
        quint64 run = 0;
        std::memcpy(&run, levels + index, RUN);
        // Skipping level 0 is right only because its shade is clear, which holds for outer shadows
        // but not for inner ones.
        if (run == 0 || isOpaqueRun()) {
            index += RUN;
            continue;
        }
        for (std::size_t step = 0; step < RUN; ++step)
            layOne();
    }
    while (index < pixels.size())
        layOne();
}

void applyShadow(const DropShadowFilter& shadow, QImage& image, QSizeF scale) {
    std::vector<uchar> cover = shiftedAlpha(image, offsetOf(shadow, scale));
    blur(cover.data(), image.size(), 1, kernelOf(blurOf(shadow), scale));

    // One premultiplied shade for each level of cover: level 100 with strength 2 and alpha 0.5
    // gives a factor of 100. An inner shadow is cast by what is missing, so its levels are turned
    // round.
    std::array<QRgb, 256> shades{};
    for (int level = 0; level < 256; ++level) {
        const double density = std::clamp((shadow.inner ? 255 - level : level) * shadow.strength, 0.0, 255.0);
        shades[level] = scaled(shadow.color | 0xFF000000, qRound(density * std::clamp(shadow.alpha, 0.0, 1.0)));
    }

    const uchar* level = cover.data();
    if (!shadow.inner && !shadow.knockout) {
        // A shadow shows only beside the picture or through it.
        layUnder(pixelsOf(image), level, shades);
        return;
    }
    // An inner shade lies on top of the picture, cut to its outline by the pixel's alpha. An outer
    // one gets here only with knockout, so nothing of the picture is kept.
    for (QRgb& pixel : pixelsOf(image)) {
        const QRgb shade = shades[*level++];
        const QRgb kept = shadow.knockout ? 0 : pixel;
        pixel = shadow.inner ? scaled(shade, qAlpha(pixel)) + scaled(kept, 255 - qAlpha(shade))
                             : kept + scaled(shade, 255 - qAlpha(pixel));
    }
}

void applyMatrix(const ColorMatrixFilter& filter, QImage& image) {
    // Flat art has long runs of one colour.
    QRgb lastSeen = 0;
    QRgb lastResult = 0;
    for (QRgb& pixel : pixelsOf(image)) {
        if (pixel != lastSeen) {
            // The factors apply to colours without their alpha, and the offset counts in steps of
            // 0 to 255: factor 0.5 and offset 20 turn 200 into 120.
            const QRgb plain = qUnpremultiply(pixel);
            const auto channel = [&](qsizetype row) {
                const double* factors = filter.matrix.data() + row * 5;
                const double value = factors[0] * qRed(plain) + factors[1] * qGreen(plain) + factors[2] * qBlue(plain) +
                                     factors[3] * qAlpha(plain) + factors[4];
                return qRound(std::clamp(value, 0.0, 255.0));
            };
            lastSeen = pixel;
            // A clear pixel stays clear even if the matrix adds alpha, in line with the starting
            // values of `lastSeen` and `lastResult`.
            lastResult = pixel == 0 ? 0 : qPremultiply(qRgba(channel(0), channel(1), channel(2), channel(3)));
        }
        pixel = lastResult;
    }
}

}  // namespace

QSizeF largestBlur(const Filters& filters) {
    QSizeF largest(0, 0);
    for (const Filter& filter : filters) {
        const BlurFilter blur = blurOf(filter);
        largest = largest.expandedTo({blur.blurX, blur.blurY});
    }
    return largest;
}

// Each filter spreads the result of the one before, so the reaches add up: a default blur and then
// a default shadow at scale 1 need 2 + 2 + 3 = 7 pixels.
QSize filterReach(const Filters& filters, QSizeF scale) {
    QSize reach(0, 0);
    for (const Filter& filter : filters) {
        reach += kernelOf(blurOf(filter), scale).reach();
        if (const auto shadow = asShadow(filter)) {
            const QPoint offset = offsetOf(*shadow, scale);
            reach += QSize(std::abs(offset.x()), std::abs(offset.y()));
        }
    }
    return reach;
}

void applyFilters(const Filters& filters, QImage& image, QSizeF scale) {
    if (image.isNull()) {
        return;
    }
    for (const Filter& filter : filters) {
        if (const auto shadow = asShadow(filter)) {
            applyShadow(*shadow, image, scale);
        } else if (const auto* matrix = std::get_if<ColorMatrixFilter>(&filter)) {
            applyMatrix(*matrix, image);
        } else {
            blur(image.bits(), image.size(), 4, kernelOf(blurOf(filter), scale));
        }
    }
}

}  // namespace tidewheel::inline runtime
