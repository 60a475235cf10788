/*
 * Hangs a saucer clip on a view and switches its inner animation between an idle and a reward loop
 * by watching the frame number. Start and the clip's arrival may come in either order, so a flag
 * remembers an early start. Rewards and clicks travel as dashboard events. The derived decorator
 * puts a bubble beneath a shrunken saucer and stops the animation after starting it.
 */
#include "framework/razover/gamemenu/GameMenuDashboard.h"

#include "appbase/component/sleep/ClipSleepUtils.h"
#include "stage/display/InputEvents.h"

namespace tidewheel::razover {

using component::ClipSleepUtils;
using moxcommon::AssetDependentItem;

void GameMenuFlyingSaucerDecorator::addDependencies(moxcommon::IAssetDependent* view) {
    view->addDependency(make<AssetDependentItem>(FLYING_SAUCER_CLIP, "razover/gamemenu/flying-saucer.clip"));
}

void GameMenuFlyingSaucerDecorator::decorateView(View& view) {
    _saucer = assetProvider()->getAssetClip(FLYING_SAUCER_CLIP);
    if (!_saucer)
        return;
    _saucer->setName(FLYING_SAUCER_CLIP);
    _saucer->setVisible(false);
    _saucer->setPosition(_position);
    _saucer->addEventListener(MouseEvent::CLICK, this, &GameMenuFlyingSaucerDecorator::onClick);
    _animations = _saucer->child("saucerAnims");
    _animations->stop();
    view.addChild(_saucer);
    listen(GameMenuDashboardEvent::NEW_REWARD_AVAILABLE, this, &GameMenuFlyingSaucerDecorator::onNewReward);
    // An earlier start found no animation and only set the flag, so it is repeated here. The call
    // is virtual and reaches a derived start too.
    if (_isStarted)
        start();
}

void GameMenuFlyingSaucerDecorator::start() {
    _isStarted = true;
    if (!_animations)
        return;
    _saucer->setVisible(true);
    _animations->addEventListener(Event::ENTER_FRAME, this, &GameMenuFlyingSaucerDecorator::onFrame);
    // A reward that arrived before the start has already set the loop, and idling must not cut it
    // short.
    if (_loop == Loop::None)
        play(Loop::Idle);
}

void GameMenuFlyingSaucerDecorator::sleep() {
    if (isSleeping())
        return;
    ViewDecorator::sleep();
    ClipSleepUtils::sleepClip(_animations);
    ClipSleepUtils::sleepClip(_saucer);
}

void GameMenuFlyingSaucerDecorator::wakeup() {
    if (!isSleeping())
        return;
    ViewDecorator::wakeup();
    ClipSleepUtils::wakeClip(_animations);
    ClipSleepUtils::wakeClip(_saucer);
}

void GameMenuFlyingSaucerDecorator::dispose() {
    // The members are emptied before the clips are stopped, so a start after disposal finds no
    // animation and returns.
    for (const auto& clip : {std::exchange(_saucer, nullptr), std::exchange(_animations, nullptr)}) {
        if (clip) {
            clip->stop();
            clip->removeEventListeners(this);
        }
    }
    ViewDecorator::dispose();
}

void GameMenuFlyingSaucerDecorator::play(Loop loop) {
    _loop = loop;
    _animations->gotoAndPlay(loop == Loop::Reward ? REWARD1_FRAME : IDLE_FRAME);
}

void GameMenuFlyingSaucerDecorator::onNewReward() {
    // A reward that arrives during the dance gets its full number of passes again.
    _rewardPasses = 0;
    play(Loop::Reward);
}

void GameMenuFlyingSaucerDecorator::onFrame() {
    const int frame = _animations->currentFrame();
    // With a limit of 2, the end of the first pass counts 1 and replays the reward; the second
    // counts 2 and falls back to idle.
    if (_loop == Loop::Reward && frame >= REWARD1_LAST_FRAME)
        play(++_rewardPasses < REWARD_LOOP_DURATION ? Loop::Reward : Loop::Idle);
    else if (frame >= IDLE_LAST_FRAME)
        play(Loop::Idle);
}

void GameMenuFlyingSaucerDecorator::onClick() {
    send(GameMenuDashboardEvent(GameMenuDashboardEvent::FLYING_SAUCER_CLICK));
}

void GameMenuCubbyhubFlyingSaucerDecorator::addDependencies(moxcommon::IAssetDependent* view) {
    GameMenuFlyingSaucerDecorator::addDependencies(view);
    view->addDependency(make<AssetDependentItem>(BUBBLE_ASSET, "razover/gamemenu/bubble.png"));
}

void GameMenuCubbyhubFlyingSaucerDecorator::decorateView(View& view) {
    _bubble = assetProvider()->getAssetBitmap(BUBBLE_ASSET);
    if (_bubble) {
        // Added before the base class adds the saucer, so it lies beneath. The default position
        // (81, -62) puts it at (86, -17).
        _bubble->setPosition(_position + QPointF(5, 45));
        view.addChild(_bubble);
    }
    GameMenuFlyingSaucerDecorator::decorateView(view);
    if (_saucer)
        _saucer->setScale(0.4);
}

void GameMenuCubbyhubFlyingSaucerDecorator::start() {
    GameMenuFlyingSaucerDecorator::start();
    if (_animations)
        _animations->stop();
}

}  // namespace tidewheel::razover
