#pragma once

// Times the drawing of a display object into an off-screen bitmap. The first run, which pays for everything that is
// done only once, is made at construction and left out of the mean.

#include "core/core/Object.h"

#include <QRectF>

#include <optional>

namespace tidewheel::inline runtime {
class BitmapData;
class DisplayObject;
}  // namespace tidewheel::inline runtime

namespace tidewheel::component {

class ModdedRenderTest {
public:
    // Without an area, the subject's own bounds.
    explicit ModdedRenderTest(Ref<DisplayObject> subject, std::optional<QRectF> area = {}, int loops = 1);

    // Both in milliseconds, and -1 when the area cannot be drawn.
    int firstRunTime() const { return _firstRunTime; }
    int run();
    // Of that many runs; 0 when none succeeded.
    double meanTime(int iterations);

private:
    Ref<DisplayObject> _subject;
    std::optional<QRectF> _area;
    int _loops;
    Ref<BitmapData> _bitmap;
    int _firstRunTime = -1;
};

}  // namespace tidewheel::component
