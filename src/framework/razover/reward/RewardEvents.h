#pragma once

// What the decorators of the reward dashboard tell each other, beside the host's MoxHostEvent.

#include "appbase/moxcommon/achievement/IAchievementModel.h"
#include "stage/display/Bitmap.h"
#include "stage/sound/SoundChannel.h"

namespace tidewheel::razover {

// One slot of a reward box.
struct RewardBoxItem {
    // Null when its file did not load.
    Ref<Bitmap> reward;
    bool unlocked = false;
    int medal = moxcommon::Medals::NONE;
};

class RewardBoxEvent : public EventKind<RewardBoxEvent> {
public:
    static constexpr auto REWARD_CLICKED = "rewardClicked";

    RewardBoxEvent(QString type, RewardBoxItem item) : EventKind(std::move(type)), _item(std::move(item)) {}

    const RewardBoxItem& item() const { return _item; }

private:
    RewardBoxItem _item;
};

// A voice has started, or resumed.
class RewardSoundEvent : public EventKind<RewardSoundEvent> {
public:
    static constexpr auto PLAY_VOICE = "playVoice";

    RewardSoundEvent(QString type, Ref<SoundChannel> soundChannel, QString soundId)
        : EventKind(std::move(type)), _soundChannel(std::move(soundChannel)), _soundId(std::move(soundId)) {}

    // Null when the sound failed to start.
    const Ref<SoundChannel>& soundChannel() const { return _soundChannel; }
    const QString& soundId() const { return _soundId; }

private:
    Ref<SoundChannel> _soundChannel;
    QString _soundId;
};

}  // namespace tidewheel::razover
