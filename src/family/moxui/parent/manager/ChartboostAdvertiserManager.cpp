/*
 * Shows, hides and caches adverts by location and reports back with location events. _pendingShows
 * links show() and hide(): an entry lives from show() until its command reports that it has
 * executed or hide() takes it out. initialize() hands over the app's id and signature, and
 * startSession() is a separate call.
 */
#include "family/moxui/parent/manager/ChartboostAdvertiserManager.h"

#include "family/ane/Chartboost.h"
#include "family/moxui/command/marketing/InterstitialCommands.h"

namespace tidewheel::moxui {

using ane::Chartboost;
using LocationEvent = moxcommon::MoxAdvertiserLocationEvent;

namespace {

constexpr Logger logger("ChartboostAdvertiserManager");

}  // namespace

void ChartboostAdvertiserManager::initialize(const QString& appId, const QString& appSignature) {
    // An error is logged and goes no further, and the setters after the one that failed are
    // skipped.
    try {
        Chartboost::instance().setAppId(appId);
        Chartboost::instance().setAppSignature(appSignature);
        Chartboost::instance().setRequestInterstitialsInFirstSession(false);
    } catch (const Error& error) {
        logger.error("Chartboost was unable to initialize. Error: {0}", error.message());
    }
}

void ChartboostAdvertiserManager::startSession() {
    try {
        Chartboost::instance().startSession();
    } catch (const Error& error) {
        logger.error("Chartboost was unable to startSession. Error: {0}", error.message());
    }
}

void ChartboostAdvertiserManager::show(const QString& location) {
    logger.info("Showing {0}", location);
    // A location that is already pending is not shown a second time.
    if (_pendingShows.contains(location))
        return;
    const auto command = make<MoxMarketingShowInterstitialCmd>();
    command->addEventListener(MoxCommandEvent::COMMAND_EXECUTED, this, [this, location] {
        // Removed before the event goes out, so that a listener can call show() for the same
        // location at once.
        _pendingShows.remove(location);
        dispatchEvent(LocationEvent(LocationEvent::SHOW_LOCATION_COMPLETED, location));
    });
    // It may end inside execute(), so it is stored first.
    _pendingShows.insert(location, command);
    try {
        command->execute(MoxMarketingShowInterstitialParameters{location});
    } catch (const std::exception& error) {
        logger.error("showInterstitial cmd execute error {0}", error.what());
    }
}

void ChartboostAdvertiserManager::hide(const QString& location) {
    logger.info("Hiding");
    if (const auto command = _pendingShows.take(location))
        command->dispose();
    // The entry is already gone, so the state counts the other locations: with a and b pending,
    // hiding a sends active true, and then hiding b sends false. Command and event follow even if
    // nothing was pending.
    make<MoxChartboostChangeInterstitialStateCmd>()->execute(
        MoxChartboostChangeInterstitialStateParameters{.active = !_pendingShows.isEmpty()});
    dispatchEvent(LocationEvent(LocationEvent::HIDE_LOCATION_COMPLETED, location));
}

void ChartboostAdvertiserManager::cache(const QString& location) {
    logger.info("Caching {0}", location);
    runCommand<MoxChartboostCacheInterstitialCmd>(InterstitialParameters{location}, this, [this](const auto& result) {
        dispatchEvent(LocationEvent(LocationEvent::CACHE_LOCATION_COMPLETED, result.location));
    });
}

}  // namespace tidewheel::moxui
