#pragma once

// Lays over a container a snapshot of its look, filters included.

#include "stage/clip/Clip.h"

namespace tidewheel::games::shared {

struct SnapshotOptions {
    bool force = false;          // also without filters
    bool ignorePlaying = false;  // do not wait for a playing clip to stop
};

class FilterBitmapDrawer {
public:
    FilterBitmapDrawer() = delete;

    // Replaces the container's snapshot; without filters it only removes it.
    static void drawCurrentFilters(DisplayObjectContainer* container, SnapshotOptions options = {});
    static void clear(DisplayObjectContainer* container);
    static void clearAll();
};

}  // namespace tidewheel::games::shared
