/*
 * Measures how long a subject takes to draw into a bitmap that is kept between runs. run() does
 * the work for both the constructor and meanTime(), and its time covers all loops together.
 */
#include "appbase/component/display/ModdedRenderTest.h"

#include "core/core/Clock.h"
#include "core/core/Log.h"
#include "stage/display/Bitmap.h"

namespace tidewheel::component {

namespace {

constexpr Logger logger("ModdedRenderTest");
constexpr double LONGEST_SIDE = 8191;

}  // namespace

ModdedRenderTest::ModdedRenderTest(Ref<DisplayObject> subject, std::optional<QRectF> area, int loops)
    : _subject(std::move(subject)), _area(area), _loops(loops) {
    _firstRunTime = run();
}

int ModdedRenderTest::run() {
    const QRectF area = _area.value_or(_subject->getBounds());
    if (area.isEmpty() || std::max(area.width(), area.height()) > LONGEST_SIDE) {
        logger.error("Specified bounds or displayObject dimensions are too large to render.");
        return -1;
    }
    // Rounded up so that a fractional edge still fits: an area of 10.2 by 5 gets a bitmap of 11 by
    // 5.
    const QSize size(int(std::ceil(area.width())), int(std::ceil(area.height())));
    if (!_bitmap || _bitmap->image().size() != size)
        _bitmap = make<BitmapData>(size.width(), size.height());
    _bitmap->fillRect({QPointF(), size}, 0);

    const double start = Clock::now();
    for (int loop = 0; loop < _loops; ++loop) {
        // A change, so that the subject is not merely copied from a cache.
        _subject->setAlpha(0.1);
        _subject->setAlpha(1);
        // Brings the area's corner to the bitmap's origin: an area at (-20, 5) is shifted by (20,
        // -5).
        _bitmap->draw(*_subject, QTransform::fromTranslate(-area.x(), -area.y()), StageQuality::High);
    }
    return int(Clock::now() - start);
}

double ModdedRenderTest::meanTime(int iterations) {
    double total = 0;
    int timed = 0;
    for (int iteration = 0; iteration < iterations; ++iteration) {
        // A failed run adds neither time nor count, so runs of 4, -1 and 6 give a mean of 5.
        if (const int time = run(); time >= 0) {
            total += time;
            ++timed;
        }
    }
    return timed == 0 ? 0 : total / timed;
}

}  // namespace tidewheel::component
