/*
 * Fills the advertiser and tracking slots of the shared context at startup. For each of the two
 * services, the startup command either queues a start command or injects the default manager
 * directly. When a queued command fails, its result comes back through processCommandResult, which
 * injects the same default. Tracking is injected after its session and prefix are set up, whereas
 * the advertiser manager is injected before its credentials are read.
 */
#include "family/moxui/command/marketing/MarketingStartupCommands.h"

#include "appbase/moxcommon/manager/IAdvertiserManager.h"
#include "core/system/NativeApplication.h"
#include "family/moxui/MoxUi.h"
#include "family/moxui/parent/config/SDKConfigProperty.h"
#include "family/moxui/parent/manager/ChartboostAdvertiserManager.h"
#include "family/moxui/parent/manager/TrackingManagers.h"
#include "sdk/context/SDKContext.h"

namespace tidewheel::moxui {

namespace {

void useDefaultAdvertiser() {
    MoxCommonContext::inject(ContextObjects::ADVERTISER_MANAGER, make<moxcommon::DefaultAdvertiserManager>());
}

void useDefaultTracking() {
    MoxCommonContext::inject(ContextObjects::TRACKING_MANAGER, make<DefaultTrackingManager>());
}

// All the family's apps share one staging account, so there the events also name the application.
QString trackingPrefix() {
    // The throw below is caught in startTracking, so a missing gateway ends in the default
    // tracking manager and does not stop the startup.
    const QString gateway = configText(SDKConfigProperty::GATEWAY);
    if (gateway.isEmpty())
        throw Error("No gateway is configured");
    if (!gateway.contains("staging"))
        return moxUi().deviceFamily();
    // Takes the part after the last dot: "com.example.puzzle" gives "puzzle", and an id without
    // dots is used whole.
    const QString applicationName = NativeApplication::instance().applicationId().section('.', -1);
    return applicationName + FlurryTrackingManager::SEPARATOR + moxUi().deviceFamily();
}

}  // namespace

void MoxMarketingStartupCmd::addCommands() {
    // Without parameters nothing is queued and no default is injected, so the context is left as
    // it was.
    const auto* wanted = findParameters<MoxMarketingStartupParameters>();
    if (!wanted)
        return;

    if (wanted->hasChartboost)
        add(make<MoxMarketingStartChartboostCmd>());
    else
        useDefaultAdvertiser();

    if (wanted->hasFlurry)
        add(make<MoxMarketingStartFlurryCmd>());
    else
        useDefaultTracking();
}

bool MoxMarketingStartupCmd::processCommandResult(const IMoxExecutable& command, const IMoxExecutableResult& result) {
    if (result.success())
        return true;
    // The id tells which slot to refill; a failure of any other command is taken as one of
    // tracking.
    if (command.id() == MoxMarketingStartChartboostCmd::ID)
        useDefaultAdvertiser();
    else
        useDefaultTracking();
    return false;
}

void MoxMarketingStartChartboostCmd::internalExecute() {
    const auto manager = make<ChartboostAdvertiserManager>();
    MoxCommonContext::inject(ContextObjects::ADVERTISER_MANAGER, manager);
    const Value credentials = getSDKContext()->config()->get(SDKConfigProperty::CHARTBOOST);
    const QString appId = credentials["appId"].textOr();
    const QString appSignature = credentials["appSignature"].textOr();
    // Half a pair of credentials counts as none: both texts must be filled before a session is
    // started.
    if (!appId.isEmpty() && !appSignature.isEmpty()) {
        manager->initialize(appId, appSignature);
        manager->startSession();
    }
    finished(Result{true});
}

void MoxMarketingStartFlurryCmd::internalExecute() {
    const QString apiKey = configText(SDKConfigProperty::FLURRY_API_KEY);
    // An empty key short-circuits, so no manager is created for it.
    finished(Result{!apiKey.isEmpty() && startTracking(apiKey)});
}

bool MoxMarketingStartFlurryCmd::startTracking(const QString& apiKey) {
    const auto manager = make<FlurryTrackingManager>();
    try {
        manager->startSession(apiKey);
        manager->setPrefix(trackingPrefix());
    } catch (const Error& error) {
        logger.error("Flurry error {0}", error.message());
        return false;
    }
    // Reached only when neither the session nor the prefix has thrown, so a half-prepared manager
    // never gets into the context. The first event follows the prefix for the same reason.
    MoxCommonContext::inject(ContextObjects::TRACKING_MANAGER, manager);
    manager->logEvent(moxcommon::TrackingConst::SESSION_STARTED);
    return true;
}

}  // namespace tidewheel::moxui
