#pragma once

// Finds what lies at a point. Every point is in the coordinates of the object that is passed with it.

#include "stage/display/DisplayObjectContainer.h"

namespace tidewheel::inline runtime {

class Picker {
public:
    // What a press there is aimed at; null when it goes through.
    static DisplayObject* target(DisplayObject& object, QPointF point);
    // The deepest, topmost object that paints there, whether or not it takes input.
    static DisplayObject* deepest(DisplayObject& object, QPointF point, const DisplayObject* ignored = nullptr);
    // Whether the object paints there, or would if it were visible.
    static bool covers(const DisplayObject& object, QPointF point);

private:
    static bool isCutOff(const DisplayObject& object, QPointF point);
    // None for a container without a hit area.
    static std::optional<bool> isInHitArea(const DisplayObjectContainer& container, QPointF point);
    template <class Find>
    static DisplayObject* inChildren(const DisplayObject& object, QPointF point, Find find);
};

}  // namespace tidewheel::inline runtime
