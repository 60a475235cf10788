#pragma once

// Adds an interstitial advert to a view: asked for when the view starts, and given up when it is disposed.
// The view never waits for it. Without an advertiser manager a decorator does nothing.

#include "appbase/moxcommon/decorator/Decorator.h"
#include "appbase/moxcommon/manager/IAdvertiserManager.h"

namespace tidewheel::moxcommon {

// Sent on the view's dispatcher when the advert was closed or failed to load.
class MoxAdvertiserShowInterstitialEvent
    : public EventKind<MoxAdvertiserShowInterstitialEvent, MoxAdvertiserLocationEvent> {
public:
    static constexpr auto ADVERTISER_INTERSTITIAL_CLOSED = "advertiserInterstitialClosed";

    using EventKind::EventKind;
};

// Shows its location at every start.
class MoxAdvertiserShowInterstitialDecorator : public AbstractDecorator {
public:
    explicit MoxAdvertiserShowInterstitialDecorator(Ref<IAdvertiserManager> advertiser, QString location = {})
        : _advertiser(std::move(advertiser)), _location(std::move(location)) {}

    void decorate(IDecoratable*, EventDispatcher* dispatcher = nullptr) override { _dispatcher = dispatcher; }
    void start() override;
    void dispose() override;

protected:
    Ref<IAdvertiserManager> _advertiser;
    QString _location;

private:
    void onShowCompleted();

    Weak<EventDispatcher> _dispatcher;
};

// Shows the game menu's location, but only at the first start in a run of the application.
class MoxGameMenuAdvertiserShowInterstitialDecorator : public MoxAdvertiserShowInterstitialDecorator {
public:
    static constexpr int SHOW_INTERSTITIAL_AFTER_VISIT = 1;

    explicit MoxGameMenuAdvertiserShowInterstitialDecorator(Ref<IAdvertiserManager> advertiser)
        : MoxAdvertiserShowInterstitialDecorator(std::move(advertiser)) {}

    void start() override;

private:
    static inline int _visits = 0;
};

}  // namespace tidewheel::moxcommon
