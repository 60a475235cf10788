#pragma once

// Arithmetic on colours written as 0xRRGGBB.

#include "stage/display/ColorTransform.h"

#include <QColor>

namespace tidewheel::toolkit {

QColor paintColor(QRgb color, double alpha = 1);
QRgb blend(QRgb from, QRgb to, double fraction);
// Towards white for a positive percentage, towards black for a negative one.
QRgb shiftBrightness(QRgb color, double percent);
// Makes art drawn in `base` show in `tint`; its other colours shift by as much.
ColorTransform tintFrom(QRgb base, QRgb tint);

}  // namespace tidewheel::toolkit
