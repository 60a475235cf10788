#pragma once

// The everyday container: it has a drawing of its own beneath its children, and can be dragged.

#include "stage/display/DisplayObjectContainer.h"
#include "stage/display/Shape.h"

namespace tidewheel::inline runtime {

class Sprite : public Drawable<DisplayObjectContainer> {
public:
    // `Pointer` keeps the grab offset; `Origin` puts the sprite's origin under the pointer.
    enum class Grab { Pointer, Origin };

    // It follows the pointer until stopDrag(), pressed or not, within `limits` of its parent's coordinates.
    // One sprite is dragged at a time.
    void startDrag(Grab grab = Grab::Pointer, const std::optional<QRectF>& limits = {});
    void stopDrag();
    // The deepest, topmost object under the pointer, outside this sprite; null for none.
    DisplayObject* dropTarget() const;
};

}  // namespace tidewheel::inline runtime
