#pragma once

// Turns the parts of a symbol into display objects.

#include "core/core/Object.h"
#include "stage/clip/Symbol.h"

namespace tidewheel::inline runtime {

class DisplayObject;
class Sprite;

// In both, `origin` is the point of the symbol's coordinates that is 0,0 in the holder.
Ref<DisplayObject> makePart(const SymbolPart& part, QPointF origin);
void applyOutline(Sprite& holder, const Outline& outline, QPointF origin);

}  // namespace tidewheel::inline runtime
