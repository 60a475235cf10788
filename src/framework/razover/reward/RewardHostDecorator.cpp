/*
 * Gives the dashboard its host and connects him to the other decorators. addDependencies() names
 * the clip under an id, and decorateView() fetches it by that same id, so the asset must be loaded
 * in between. From then on his clicks go out through send(), and each voice announced on the view
 * reaches onPlayVoice().
 */
#include "framework/razover/reward/RewardHostDecorator.h"

#include "core/core/Log.h"
#include "framework/razover/reward/RewardAssetsConst.h"

namespace tidewheel::razover {
namespace {

constexpr Logger logger("RewardHostDecorator");
constexpr QPointF HOST_POSITION(894, 653);

}  // namespace

void RewardHostDecorator::addDependencies(moxcommon::IAssetDependent* view) {
    view->addDependency(
        make<moxcommon::AssetDependentItem>(RewardAssetsConst::ZAZZ_HOST, "razover/host/zazz-host.clip"));
}

void RewardHostDecorator::decorateView(View& view) {
    _host = make<MoxHost>(assetProvider()->getAssetClip(RewardAssetsConst::ZAZZ_HOST));
    _host->setName("zazz");
    _host->setPosition(HOST_POSITION);
    _host->addEventListener(MoxHostEvent::HOST_CLICK, this, &RewardHostDecorator::send);
    addSleepable(_host);
    view.addChild(_host);
    listen(RewardSoundEvent::PLAY_VOICE, this, &RewardHostDecorator::onPlayVoice);
}

void RewardHostDecorator::start() {
    if (_host)
        _host->start();
}

void RewardHostDecorator::dispose() {
    // The member is emptied first, so a second dispose() finds no host to destroy.
    if (const auto host = std::exchange(_host, nullptr))
        host->destroy();
    ViewDecorator::dispose();
}

void RewardHostDecorator::onPlayVoice(const RewardSoundEvent& event) {
    logger.debug("onPlayVoice soundId: {0}", event.soundId());
    if (event.soundChannel())
        _host->lipsynch(event.soundChannel());
}

}  // namespace tidewheel::razover
