/*
 * Helpers that empty containers, reorder siblings and copy an object's look onto its duplicate.
 */
#include "framework/shared/display/Utility.h"

namespace tidewheel::games::shared {

void Utility::removeAllChildrenExceptFirst(DisplayObjectContainer* clip) {
    // Taking the last child leaves the other indices unchanged, and a clip with one child or none
    // is left alone.
    while (clip->numChildren() > 1)
        clip->removeChildAt(clip->numChildren() - 1);
}

void Utility::bringToFront(DisplayObject* sprite) {
    if (DisplayObjectContainer* parent = sprite->parent())
        parent->setChildIndex(sprite, parent->numChildren() - 1);
}

// Accepts null, unlike removeAllChildrenExceptFirst().
void Utility::removePlaceHolderGraphic(DisplayObjectContainer* sprite) {
    if (sprite)
        sprite->removeChildren();
}

void Utility::copyLook(const DisplayObject& source, DisplayObject& target) {
    target.setMatrix(source.matrix());
    target.setColorTransform(source.colorTransform());
    target.setFilters(source.filters());
    target.setCacheAsBitmap(source.cacheAsBitmap());
}

}  // namespace tidewheel::games::shared
