/*
 * Drives the ad network's interstitials as commands that end when the network reports back.
 * Showing and caching share one request, which registers its listeners, makes the call and then
 * waits for an event at its own location. The marketing command chains a state change, a show and
 * a second state change, and reports the location it was given.
 */
#include "family/moxui/command/marketing/InterstitialCommands.h"

#include "family/ane/Chartboost.h"

namespace tidewheel::moxui {

using ane::Chartboost;
using ane::ChartboostInterstitialEvent;

namespace {

void logFailureOf(Logger log, const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& error) {
        log.error("Chartboost error {0}", error.message());
    }
}

}  // namespace

void MoxChartboostChangeInterstitialStateCmd::internalExecute() {
    const bool active = parameters<MoxChartboostChangeInterstitialStateParameters>().active;
    logFailureOf(Logger("MoxChartboostChangeInterstitialStateCmd"), [active] {
        Chartboost::instance().setRequestInterstitial(active);
        Chartboost::instance().setDisplayInterstitial(active);
    });
    finished(Result{true});
}

void InterstitialCmd::request(Logger log, const QString& successType, const std::function<void(const QString&)>& call) {
    const auto* given = findParameters<InterstitialParameters>();
    const InterstitialParameters wanted = given ? *given : InterstitialParameters();
    // Captures by value, because the events can arrive after request has returned.
    const auto onOutcome = [this, wanted, successType](const ChartboostInterstitialEvent& event) {
        // The dispatcher is shared, so events for other locations are passed over. A load failure
        // gives false || silentFailed, so it succeeds exactly when silentFailed is set.
        if (event.location() == wanted.location)
            finished(Result{event.type() == successType || wanted.silentFailed, wanted.location});
    };
    // Both listeners are in place before the call, so an outcome dispatched during the call itself
    // is not missed.
    listenTo(Chartboost::instance().dispatcher(), successType, onOutcome);
    listenTo(Chartboost::instance().dispatcher(), ChartboostInterstitialEvent::DID_FAIL_TO_LOAD_INTERSTITIAL,
             onOutcome);
    logFailureOf(log, [&] { call(wanted.location); });
}

void MoxChartboostShowInterstitialCmd::internalExecute() {
    request(Logger("MoxChartboostShowInterstitialCmd"), ChartboostInterstitialEvent::DID_CLOSE_INTERSTITIAL,
            [](const QString& location) { Chartboost::instance().showInterstitial(location); });
}

void MoxChartboostCacheInterstitialCmd::internalExecute() {
    request(Logger("MoxChartboostCacheInterstitialCmd"), ChartboostInterstitialEvent::DID_CACHE_INTERSTITIAL,
            [](const QString& location) { Chartboost::instance().cacheInterstitial(location); });
}

void MoxMarketingShowInterstitialCmd::addCommands() {
    // Kept in a member because sequentialCommandFinished needs it for the result after this method
    // has returned.
    if (const auto* given = findParameters<MoxMarketingShowInterstitialParameters>())
        _location = given->location;
    add(make<MoxChartboostChangeInterstitialStateCmd>(),
        MoxChartboostChangeInterstitialStateParameters{.active = true});
    // With silentFailed set, a success from this step does not prove that an advert was seen.
    add(make<MoxChartboostShowInterstitialCmd>(), InterstitialParameters{.location = _location, .silentFailed = true});
    add(make<MoxChartboostChangeInterstitialStateCmd>(),
        MoxChartboostChangeInterstitialStateParameters{.active = false});
}

}  // namespace tidewheel::moxui
