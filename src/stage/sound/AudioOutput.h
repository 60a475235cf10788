#pragma once

// Where the mixer's sound goes. The default is silent; a program that is meant to be heard sets the device's:
// `World::set<AudioOutput>(AudioOutput::makeDevice());`

#include "core/core/World.h"

#include <cstdint>
#include <optional>
#include <span>

namespace tidewheel::inline runtime {

class AudioOutput : public Object {
public:
    static constexpr int RATE = 44100;
    static constexpr int CHANNELS = 2;

    static Ref<AudioOutput> makeDefault();
    // The system's default device, opened at the first sound. It logs once why it is silent, if it is.
    static Ref<AudioOutput> makeDevice();

    // How many frames it can take now; none while nothing can be heard.
    virtual std::optional<int> framesWanted() = 0;
    // Left and right in turn.
    virtual void write(std::span<const std::int16_t> samples) = 0;
};

}  // namespace tidewheel::inline runtime
