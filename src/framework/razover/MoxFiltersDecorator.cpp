/*
 * Draws objects with their filters into bitmaps and keeps the bitmaps made by decorate() until
 * dispose().
 */
#include "framework/razover/MoxFiltersDecorator.h"

#include "stage/display/Stage.h"

namespace tidewheel::razover {

Ref<Bitmap> MoxFiltersDecorator::drawFiltered(DisplayObject& object, const Filters& filters) {
    // Padding by the filters' reach keeps glows from being cut off. Bounds at (10, 10) of 100 by
    // 50 with a reach of 8 each way give an area at (2, 2) of 116 by 66.
    const QSize reach = filterReach(filters, {1, 1});
    const QRect area =
        object.getBounds().toAlignedRect().adjusted(-reach.width(), -reach.height(), reach.width(), reach.height());
    const auto pixels = BitmapData::blank(area.size(), std::ceil(Stage::instance().stageToView().m11()));
    object.setFilters(filters);
    pixels->draw(object, QTransform::fromTranslate(-area.x(), -area.y()), StageQuality::Best);
    object.setFilters({});
    const auto picture = make<Bitmap>(pixels);
    picture->setPosition(area.topLeft());
    return picture;
}

Ref<Bitmap> MoxFiltersDecorator::decorate(DisplayObjectContainer& target) {
    const auto picture = drawFiltered(target, _filters);
    target.addChildAt(picture, 0);
    return _pictures.emplace_back(picture);
}

void MoxFiltersDecorator::dispose() {
    // Emptying the list first makes a second call do nothing.
    for (const auto& picture : std::exchange(_pictures, {})) {
        picture->removeFromParent();
        picture->bitmapData()->dispose();
    }
}

}  // namespace tidewheel::razover
