/*
 * Samples the voice's left peak on a timer, from start() until stop(), and shows the mouth frame
 * that matches it.
 */
#include "framework/shared/sound/Lipsynch.h"

#include <cmath>

namespace tidewheel::games::shared {
namespace {

constexpr double INTERVAL = 50;
constexpr double SILENCE = 0.001;

}  // namespace

Lipsynch::Lipsynch(Ref<Clip> clip, Ref<SoundChannel> channel)
    : _clip(std::move(clip)), _channel(std::move(channel)), _timer(make<timer::ManagedTimer>(INTERVAL)) {
    _timer->addEventListener(TimerEvent::TIMER, this, &Lipsynch::updateMouthClip);
}

void Lipsynch::destroy() {
    stop();
    _clip = nullptr;
    if (const auto channel = std::exchange(_channel, nullptr))
        channel->stop();
}

void Lipsynch::updateMouthClip() {
    if (!_channel || !_clip)
        return;
    // The floor keeps the division below from being by zero and the ratio above zero. With 10
    // frames and a loudest level of 0.8, a level of 0.4 gives frame 5, and silence gives
    // ceil(0.0125), frame 1.
    const double level = std::max(_channel->leftPeak(), SILENCE);
    _highestLevel = std::max(_highestLevel, level);
    if (Clip* mouth = _clip->find("mouth"))
        mouth->gotoAndStop(int(std::ceil(mouth->totalFrames() * (level / _highestLevel))));
}

}  // namespace tidewheel::games::shared
