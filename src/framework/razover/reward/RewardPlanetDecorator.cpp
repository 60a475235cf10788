/*
 * Shows the dock of planets and draws attention to the hub's planet when a voice or an unlocked
 * reward calls for it. That runs in steps: showHub() finds the planet's renderer and starts the
 * scroll, the dock's scroll-completed event leads to glowHub(), and stopShowingHub() undoes
 * whatever step was reached. `_hub` and `_isShowingHub` carry the state between these calls.
 */
#include "framework/razover/reward/RewardPlanetDecorator.h"

#include "framework/razover/reward/RewardAssetsConst.h"

namespace tidewheel::razover {

RewardPlanetDecorator::RewardPlanetDecorator(Ref<RewardDashboardParameters> parameters, QString deviceFamily,
                                             QRectF viewArea)
    : _parameters(std::move(parameters)), _deviceFamily(std::move(deviceFamily)), _viewArea(viewArea) {
    _glow.add(GlowFilter{.color = 0xFFFFFF, .alpha = 0.8, .blurX = 50, .blurY = 50, .strength = 2, .knockout = true});
}

void RewardPlanetDecorator::decorateView(View& view) {
    releasePlanets();
    _planets = make<RazOverPlanetsComponent>(_viewArea, _parameters->sdkContext(), _parameters->applicationLauncher(),
                                             _parameters->trackingManager(), _deviceFamily);
    _planets->addEventListener(RazOverPlanetEvent::ADD_ITEM, this, [this] { send(Event(OPEN_STORE)); });
    _planets->addEventListener(DockEvent::DOCK_DRAGGING_STARTED, this, &RewardPlanetDecorator::stopShowingHub);
    _planets->addEventListener(DockEvent::DOCK_SCROLLING_COMPLETED, this, &RewardPlanetDecorator::glowHub);
    addSleepable(_planets);
    view.addChild(_planets);
    _planets->init();
    // If start() has already run, its listeners are registered for this view too.
    if (_isStarted)
        start();
}

void RewardPlanetDecorator::start() {
    _isStarted = true;
    listen(RewardBoxEvent::REWARD_CLICKED, this, &RewardPlanetDecorator::onRewardClicked);
    listen(RewardSoundEvent::PLAY_VOICE, this, &RewardPlanetDecorator::onPlayVoice);
}

void RewardPlanetDecorator::dispose() {
    _isStarted = false;
    releasePlanets();
    ViewDecorator::dispose();
}

void RewardPlanetDecorator::onPlayVoice(const RewardSoundEvent& event) {
    if (event.soundId() == RewardAssetsConst::REWARD_1 || event.soundId() == RewardAssetsConst::REWARD_3)
        showHub();
    else
        stopShowingHub();
}

void RewardPlanetDecorator::onRewardClicked(const RewardBoxEvent& event) {
    // A locked reward leaves the dock as it is.
    if (event.item().unlocked)
        showHub();
}

void RewardPlanetDecorator::showHub() {
    if (_isShowingHub)
        return;
    _hub = as<PlanetDockItemRenderer>(_planets->getItemRendererByItem(_planets->hubItem()));
    if (!_hub)
        return;
    if (!_hub->ready()) {
        // The renderer's change event calls showHub() again. `_isShowingHub` is still false then,
        // so the retry gets past the first check, and `_hub` stays set so that stopShowingHub()
        // can cancel the wait.
        _hub->addEventListener(DockItemRendererEvent::ITEM_RENDERER_CHANGED, this, &RewardPlanetDecorator::showHub);
        return;
    }
    // Set before scrolling, because glowHub() ignores a completed scroll while this is false.
    _isShowingHub = true;
    _planets->scrollTo(_hub->data());
}

void RewardPlanetDecorator::glowHub() {
    // Scrolls the child makes end here as well, hence the flag. The count keeps a further scroll
    // from adding a second glow.
    if (_isShowingHub && _glow.nbDecoratables() == 0)
        _glow.decorate(*_hub->view());
}

void RewardPlanetDecorator::stopShowingHub() {
    if (const auto hub = std::exchange(_hub, nullptr))
        hub->removeEventListeners(this);
    _isShowingHub = false;
    _glow.dispose();
}

void RewardPlanetDecorator::releasePlanets() {
    // Comes first, while the dock still exists, since the glow and the listener sit on one of its
    // renderers.
    stopShowingHub();
    if (const auto planets = std::exchange(_planets, nullptr)) {
        removeSleepable(planets);
        planets->removeFromParent();
        planets->destroy();
    }
}

}  // namespace tidewheel::razover
