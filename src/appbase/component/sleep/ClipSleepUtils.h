#pragma once

// Stops clips for the time that their owner sleeps, and silences their ENTER_FRAME listeners. Null clips are ignored.

#include "stage/clip/Clip.h"

namespace tidewheel::component {

struct ClipSleepOptions {
    // Also a clip that is not playing counts as put to sleep, and one that was not put to sleep plays on waking.
    bool force = false;
    // First the clips among its children, and theirs.
    bool recursive = false;
};

struct ClipSleepUtils {
    static void sleepClip(Clip* clip, ClipSleepOptions options = {});
    static void wakeClip(Clip* clip, ClipSleepOptions options = {});

    // `clipOf` gives an item's display object; what is no clip is skipped.
    template <class Projection = std::identity>
    static void sleepAllClips(const auto& items, Projection clipOf = {}) {
        for (const auto& item : items)
            sleepClip(as<Clip>(std::invoke(clipOf, item)));
    }

    template <class Projection = std::identity>
    static void wakeAllClips(const auto& items, Projection clipOf = {}) {
        for (const auto& item : items)
            wakeClip(as<Clip>(std::invoke(clipOf, item)));
    }
};

}  // namespace tidewheel::component
