#pragma once

// A reward animation, with an optional speech, that a level may ask the screens manager to lay over it at its end.
// Its clip is the asset "level<n>Reward".

#include "framework/shared/sequence/AbstractSequenceBuilder.h"
#include "stage/clip/Clip.h"

namespace tidewheel::games::shared {

class RewardWrapper : public Sprite {
public:
    // Sent at the end of the speech or, without one, at the clip's "END".
    static constexpr auto REWARD_END = "REWARD_END";

    // Throws Error when the clip is not loaded.
    explicit RewardWrapper(int levelId);

    // Starts the builder's reward speech at once.
    void setAnimManager(Ref<AbstractSequenceBuilder> builder);
    void start();
    void sleep();
    void wakeup();
    void destroy();

private:
    void finish();

    Ref<Clip> _clip;
    Ref<AbstractSequenceBuilder> _builder;
    Ref<Sequence> _speech;
};

class RewardEvent : public EventKind<RewardEvent> {
public:
    static constexpr auto SHOW_REWARD = "SHOW_REWARD";

    RewardEvent(QString type, int level, Ref<RewardWrapper> wrapper)
        : EventKind(std::move(type)), _level(level), _wrapper(std::move(wrapper)) {}

    int level() const { return _level; }
    Ref<RewardWrapper> rewardWrapper() const { return _wrapper; }

private:
    int _level;
    Ref<RewardWrapper> _wrapper;
};

}  // namespace tidewheel::games::shared
