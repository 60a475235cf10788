/*
 * Hit tests walk down the tree, mapping the point into each child's coordinates on the way. One
 * walk finds what is painted and the other what takes input, and both hand their own step to a
 * shared loop over the children. Clips and masks are checked before anything beneath them, and a
 * mask is itself tested with the painting walk.
 */
#include "stage/display/Picker.h"

namespace tidewheel::inline runtime {

template <class Find>
DisplayObject* Picker::inChildren(const DisplayObject& object, QPointF point, Find find) {
    const auto children = object.children();
    // Later children paint over earlier ones, so the search runs backwards and the first hit is
    // the topmost.
    for (auto position = children.rbegin(); position != children.rend(); ++position) {
        DisplayObject& child = **position;
        bool hasExtent = false;
        // A child scaled to 0 has no inverse, so the point cannot be mapped into it.
        const QTransform inwards = child.matrix().inverted(&hasExtent);
        if (!hasExtent || !child.visible() || !child._masked.expired())
            continue;
        if (DisplayObject* found = find(child, inwards.map(point)))
            return found;
    }
    return nullptr;
}

bool Picker::isCutOff(const DisplayObject& object, QPointF point) {
    return (object.clipRect() && !object.clipRect()->contains(point)) ||
           (object.mask() && !covers(*object.mask(), object.maskMatrix().inverted().map(point)));
}

std::optional<bool> Picker::isInHitArea(const DisplayObjectContainer& container, QPointF point) {
    // The point goes through global coordinates, so the area need not be a child of the container.
    if (const Ref<DisplayObject> area = container.hitArea())
        return covers(*area, area->globalToLocal(container.localToGlobal(point)));
    if (container.hitRect())
        return container.hitRect()->contains(point);
    return std::nullopt;
}

bool Picker::covers(const DisplayObject& object, QPointF point) {
    return deepest(const_cast<DisplayObject&>(object), point) != nullptr;
}

DisplayObject* Picker::deepest(DisplayObject& object, QPointF point, const DisplayObject* ignored) {
    if (&object == ignored || isCutOff(object, point))
        return nullptr;
    const auto find = [&](DisplayObject& child, QPointF local) { return deepest(child, local, ignored); };
    const auto* container = dynamic_cast<DisplayObjectContainer*>(&object);
    const bool hasHitRect = container && container->hitRect();
    if (hasHitRect && !container->hitRect()->contains(point))
        return nullptr;
    if (DisplayObject* found = inChildren(object, point, find))
        return found;
    return hasHitRect || object.hitsContent(point) ? &object : nullptr;
}

DisplayObject* Picker::target(DisplayObject& object, QPointF point) {
    if (isCutOff(object, point))
        return nullptr;
    auto* container = dynamic_cast<DisplayObjectContainer*>(&object);
    if (!container)
        return object.mouseEnabled() && object.hitsContent(point) ? &object : nullptr;

    const std::optional<bool> inHitArea = isInHitArea(*container, point);
    // Only a definite false ends the search; `!inHitArea` would also be true without a hit area.
    // From here on, having a value means a hit.
    if (inHitArea == false)
        return nullptr;
    if (!container->mouseChildren())
        return object.mouseEnabled() && (inHitArea || covers(object, point)) ? &object : nullptr;

    const auto find = [&](DisplayObject& child, QPointF local) -> DisplayObject* {
        if (child.isInteractive())
            return target(child, local);
        // A hit on a child that takes no input counts for `object`. If that is disabled too, the
        // search goes on with the children beneath.
        return object.mouseEnabled() && target(child, local) ? &object : nullptr;
    };
    if (DisplayObject* found = inChildren(object, point, find))
        return found;
    return object.mouseEnabled() && (inHitArea || object.hitsContent(point)) ? &object : nullptr;
}

}  // namespace tidewheel::inline runtime
