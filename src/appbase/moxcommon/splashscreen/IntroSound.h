/*
 * Fixes the file and the single playback of a sleepable sound, leaving the caller to supply just
 * the completion callback.
 */
#pragma once

#include "appbase/component/sleep/SleepableSound.h"

namespace tidewheel::moxcommon {

// The jingle that greets the child.
class IntroSound : public component::SleepableSound {
public:
    static constexpr auto INTRO_SOUND_URL = "razover/audio/intro_short.mp3";

    explicit IntroSound(CompleteCallback onComplete)
        : SleepableSound(make<Sound>(INTRO_SOUND_URL), Repeat::Once, 1, std::move(onComplete)) {}
};

}  // namespace tidewheel::moxcommon
