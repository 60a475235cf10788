/*
 * Requests an advert at start, reports its end on the view's dispatcher and hides it on disposal.
 */
#include "appbase/moxcommon/decorator/InterstitialDecorators.h"

namespace tidewheel::moxcommon {

void MoxAdvertiserShowInterstitialDecorator::start() {
    if (!_advertiser)
        return;
    // Listening comes before show(), so a completion sent during that call is heard too.
    _advertiser->addEventListener(MoxAdvertiserLocationEvent::SHOW_LOCATION_COMPLETED, this,
                                  &MoxAdvertiserShowInterstitialDecorator::onShowCompleted, {.once = true});
    _advertiser->show(_location);
}

void MoxAdvertiserShowInterstitialDecorator::dispose() {
    // Taking the pointer out makes a second dispose() skip this block and a later start() do
    // nothing. hide() still needs _location, which is cleared afterwards.
    if (const auto advertiser = std::exchange(_advertiser, nullptr)) {
        advertiser->removeEventListeners(this);
        advertiser->hide(_location);
    }
    _location.clear();
    _dispatcher.reset();
    AbstractDecorator::dispose();
}

void MoxAdvertiserShowInterstitialDecorator::onShowCompleted() {
    constexpr auto CLOSED = MoxAdvertiserShowInterstitialEvent::ADVERTISER_INTERSTITIAL_CLOSED;
    // A sleeping view would hold the event even though nobody wants it.
    if (const auto dispatcher = _dispatcher.lock(); dispatcher && dispatcher->hasEventListener(CLOSED))
        dispatcher->dispatchEvent(MoxAdvertiserShowInterstitialEvent(CLOSED, _location));
}

void MoxGameMenuAdvertiserShowInterstitialDecorator::start() {
    // The count is static, so all instances share it: the first start makes it 1 and shows, the
    // second makes it 2 and returns. Without an advertiser the start is not counted.
    if (!_advertiser || ++_visits > SHOW_INTERSTITIAL_AFTER_VISIT)
        return;
    _location = MoxAdvertiserLocation::GAME_MENU;
    MoxAdvertiserShowInterstitialDecorator::start();
}

}  // namespace tidewheel::moxcommon
