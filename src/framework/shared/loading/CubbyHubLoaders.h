#pragma once

// The sleep-aware loaders of files and of sounds; SDKLoader is their twin for pictures and clips.

#include "core/net/UrlLoader.h"
#include "framework/cubbyhub/SDKLoader.h"
#include "stage/sound/Sound.h"

namespace tidewheel::games::shared {

using CubbyHubURLLoaderEvent = cubbyhub::SDKLoaderEvent;
using CubbyHubSoundLoaderEvent = cubbyhub::SDKLoaderEvent;

class CubbyHubURLLoader : public UrlLoader, public cubbyhub::SleepAwareLoader {
public:
    void destroy() override { close(); }
};

// Once loaded, it is itself the sound to play.
class CubbyHubSoundLoader : public Sound, public cubbyhub::SleepAwareLoader {
public:
    void destroy() override { close(); }
};

}  // namespace tidewheel::games::shared
