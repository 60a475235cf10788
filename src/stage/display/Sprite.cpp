/*
 * Keeps the drag in the stage's one record, so a new drag replaces the former; the stage then
 * moves the sprite at pointer input.
 */
#include "stage/display/Sprite.h"

#include "stage/display/Picker.h"
#include "stage/display/Stage.h"

namespace tidewheel::inline runtime {

void Sprite::startDrag(Grab grab, const std::optional<QRectF>& limits) {
    if (!stage())
        return;
    const QPointF offset = grab == Grab::Pointer ? localToGlobal({}) - stage()->pointerPosition() : QPointF();
    stage()->_drag = {this, offset, limits};
    stage()->moveDragged();
}

void Sprite::stopDrag() {
    // A sprite off the stage asks the shared instance, and another sprite's drag is left running.
    Stage& dragging = stage() ? *stage() : Stage::instance();
    if (dragging._drag.sprite.refersTo(this))
        dragging._drag = {};
}

DisplayObject* Sprite::dropTarget() const {
    return stage() ? Picker::deepest(*stage(), stage()->pointerPosition(), this) : nullptr;
}

}  // namespace tidewheel::inline runtime
