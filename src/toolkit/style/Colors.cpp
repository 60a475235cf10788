/*
 * Converts, mixes and shifts colours channel by channel; shiftBrightness is a blend towards white
 * or black, and tintFrom gives the per-channel difference of two colours.
 */
#include "toolkit/style/Colors.h"

namespace tidewheel::toolkit {

QColor paintColor(QRgb color, double alpha) {
    QColor result(color);
    result.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return result;
}

QRgb blend(QRgb from, QRgb to, double fraction) {
    const auto mix = [&](int (*channel)(QRgb)) { return qRound(std::lerp(channel(from), channel(to), fraction)); };
    // Alpha 0 leaves the top byte clear, so the result is again a plain 0xRRGGBB number.
    return qRgba(mix(qRed), mix(qGreen), mix(qBlue), 0);
}

QRgb shiftBrightness(QRgb color, double percent) {
    // For 0x0081D4 and -25 this mixes in a quarter of black and gives 0x00619F.
    return blend(color, percent > 0 ? 0xFFFFFF : 0x000000, std::abs(percent) / 100);
}

ColorTransform tintFrom(QRgb base, QRgb tint) {
    const auto offset = [&](int (*channel)(QRgb)) { return double(channel(tint) - channel(base)); };
    return {.redOffset = offset(qRed), .greenOffset = offset(qGreen), .blueOffset = offset(qBlue)};
}

}  // namespace tidewheel::toolkit
