/*
 * Runs a timed loop that mixes as many frames as the output has room for. `add` starts it, `feed`
 * renews it after each pass, and it ends once no channel is left.
 */
#include "stage/sound/Mixer.h"

#include "stage/sound/AudioOutput.h"

#include <algorithm>
#include <cmath>

namespace tidewheel::inline runtime {
namespace {

constexpr double FEED_INTERVAL = 15;

}  // namespace

Mixer& Mixer::instance() {
    static Immortal<Ref<Mixer>> mixer(make<Mixer>());
    return **mixer;
}

void Mixer::add(Ref<SoundChannel> channel) {
    _channels.push_back(channel);
    // Not at once: the caller may still set the channel's volume.
    feedAfter(0);
    _started.dispatch(channel);
}

void Mixer::feedAfter(double milliseconds) {
    // Keeps at most one feed pending; a new channel brings a waiting one forward.
    Scheduler::cancel(_nextFeed);
    _nextFeed = Scheduler::after(milliseconds, [this] { feed(); });
}

void Mixer::feed() {
    auto& output = World::get<AudioOutput>();
    const std::optional<int> frameCount = output.framesWanted();
    // Without a frame count every channel is dropped, so the return below comes before
    // `*frameCount` is read.
    std::erase_if(_channels, [&](const auto& channel) { return !frameCount || !channel->hasMoreToMix(); });
    if (_channels.empty())
        return;
    if (*frameCount > 0)
        output.write(mix(*frameCount));
    feedAfter(FEED_INTERVAL);
}

std::vector<std::int16_t> Mixer::mix(int frameCount) {
    std::vector<float> sum(size_t(frameCount) * AudioOutput::CHANNELS);
    for (const auto& channel : _channels)
        channel->mixInto(sum);

    std::vector<std::int16_t> samples(sum.size());
    std::ranges::transform(sum, samples.begin(), [](float level) {
        // Two channels at 0.8 sum to 1.6, which is clamped to 1 and written as 32767; unclamped,
        // 52427 would not fit 16 bits.
        return std::int16_t(std::lround(std::clamp(level, -1.0F, 1.0F) * 32767));
    });
    return samples;
}

}  // namespace tidewheel::inline runtime
