#pragma once

// The overlay of the level selection, and the flying saucers that decorate it: the door to the reward screen.

#include "framework/razover/ViewDecorator.h"

namespace tidewheel::razover {

class GameMenuDashboardEvent : public EventKind<GameMenuDashboardEvent> {
public:
    static constexpr auto FLYING_SAUCER_CLICK = "flyingSaucerClick";
    static constexpr auto NEW_REWARD_AVAILABLE = "newRewardAvailable";

    using EventKind::EventKind;
};

class GameMenuDashboard : public moxcommon::SpriteAssetDependentDecoratable {
public:
    void newRewardAvailable() { dispatchEvent(GameMenuDashboardEvent(GameMenuDashboardEvent::NEW_REWARD_AVAILABLE)); }
};

// A saucer that hovers, and dances twice when a new reward is available.
class GameMenuFlyingSaucerDecorator : public ViewDecorator, public moxcommon::IAssetDependentDecorator {
public:
    static constexpr auto FLYING_SAUCER_CLIP = "flyingSaucer";
    static constexpr auto IDLE_FRAME = "iddle";
    static constexpr int IDLE_LAST_FRAME = 75;
    static constexpr auto REWARD1_FRAME = "animReward";
    static constexpr int REWARD1_LAST_FRAME = 60;
    static constexpr int REWARD_LOOP_DURATION = 2;

    explicit GameMenuFlyingSaucerDecorator(QPointF position = {81, -62}) : _position(position) {}

    void addDependencies(moxcommon::IAssetDependent* view) override;
    // A saucer that is still loading starts when it arrives.
    void start() override;
    void sleep() override;
    void wakeup() override;
    void dispose() override;

protected:
    void decorateView(View& view) override;

    QPointF _position;
    Ref<Clip> _saucer;
    Ref<Clip> _animations;

private:
    enum class Loop { None, Idle, Reward };

    void play(Loop loop);
    void onNewReward();
    void onFrame();
    void onClick();

    bool _isStarted = false;
    Loop _loop = Loop::None;
    int _rewardPasses = 0;
};

// A smaller saucer that stands still on a bubble.
class GameMenuCubbyhubFlyingSaucerDecorator : public GameMenuFlyingSaucerDecorator {
public:
    static constexpr auto BUBBLE_ASSET = "bubble";

    using GameMenuFlyingSaucerDecorator::GameMenuFlyingSaucerDecorator;

    void addDependencies(moxcommon::IAssetDependent* view) override;
    void start() override;
    const Ref<Bitmap>& bubbleBitmap() const { return _bubble; }

protected:
    void decorateView(View& view) override;

private:
    Ref<Bitmap> _bubble;
};

}  // namespace tidewheel::razover
