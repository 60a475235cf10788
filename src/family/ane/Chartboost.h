#pragma once

// The only way to the ad network. Where its native extension has no native side, a stand-in keeps the same checks
// and reports every advert as failed inside the call, so listen before calling. An empty location is none.

#include "core/core/EventDispatcher.h"
#include "core/core/Value.h"
#include "core/core/World.h"

namespace tidewheel::ane {

class ChartboostInterstitialEvent : public EventKind<ChartboostInterstitialEvent> {
public:
    static constexpr auto DID_CACHE_INTERSTITIAL = "didCacheInterstitial";
    static constexpr auto DID_FAIL_TO_LOAD_INTERSTITIAL = "didFailToLoadInterstitial";
    static constexpr auto DID_DISMISS_INTERSTITIAL = "didDismissInterstitial";
    static constexpr auto DID_CLOSE_INTERSTITIAL = "didCloseInterstitial";
    static constexpr auto DID_CLICK_INTERSTITIAL = "didClickInterstitial";

    ChartboostInterstitialEvent(QString type, QString location)
        : EventKind(std::move(type)), _location(std::move(location)) {}

    const QString& location() const { return _location; }

private:
    QString _location;
};

class ChartboostMoreAppsEvent : public EventKind<ChartboostMoreAppsEvent> {
public:
    static constexpr auto DID_CACHE_MORE_APPS = "didCacheMoreApps";
    static constexpr auto DID_FAIL_TO_LOAD_MORE_APPS = "didFailToLoadMoreApps";
    static constexpr auto DID_DISMISS_MORE_APPS = "didDismissMoreApps";
    static constexpr auto DID_CLOSE_MORE_APPS = "didCloseMoreApps";
    static constexpr auto DID_CLICK_MORE_APPS = "didClickMoreApps";

    using EventKind::EventKind;
};

// Every operation throws Error when the native side fails.
class Chartboost : public Object {
public:
    static constexpr auto EXTENSION_ID = "com.brindlefox.ane.chartboost";

    static Ref<Chartboost> makeDefault();
    static Chartboost& instance() { return World::get<Chartboost>(); }

    EventDispatcher* dispatcher() const { return _dispatcher; }

    void setAppId(const QString& id);
    void setAppSignature(const QString& signature);
    // Throws without an id and a signature. A device that refuses the session disables the service for the run.
    void startSession();

    // These five throw until the session is started.
    void cacheInterstitial(const QString& location = {}) { callInSession("cacheInterstitial", location); }
    void showInterstitial(const QString& location = {}) { callInSession("showInterstitial", location); }
    bool hasCachedInterstitial(const QString& location = {}) {
        return callInSession("hasCachedInterstitial", location).isTruthy();
    }
    void showMoreApps() { callInSession("showMoreApps"); }
    void cacheMoreApps() { callInSession("cacheMoreApps"); }

    void setRequestInterstitial(bool on) { callIfEnabled("setRequestInterstitial", {on}); }
    void setDisplayInterstitial(bool on) { callIfEnabled("setDisplayInterstitial", {on}); }
    void setDisplayLoadingViewForMoreApps(bool on) { callIfEnabled("setDisplayLoadingViewForMoreApps", {on}); }
    void setDisplayMoreApps(bool on) { callIfEnabled("setDisplayMoreApps", {on}); }
    void setRequestInterstitialsInFirstSession(bool on) {
        callIfEnabled("setRequestInterstitialsInFirstSession", {on});
    }

    // Empty when it is not known.
    QString getSDKVersion();
    // Forgets the session and the credentials; on a device the listeners go too.
    virtual void dispose();

protected:
    virtual Value call(const QString& operation, const QList<Value>& arguments = {}) = 0;
    virtual QString missingCredential(const QString& name) const { return name + " can't be null"; }

    Ref<EventDispatcher> _dispatcher = make<EventDispatcher>();

private:
    Value callIfEnabled(const QString& operation, const QList<Value>& arguments);
    Value callInSession(const QString& operation, const QString& location = {});

    bool _hasAppId = false;
    bool _hasAppSignature = false;
    bool _sessionStarted = false;
    bool _disabled = false;
};

}  // namespace tidewheel::ane
