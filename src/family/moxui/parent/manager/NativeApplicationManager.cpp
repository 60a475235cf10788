/*
 * Translates launches and departures of the application into bus events and stored state.
 * initialize() follows invocations, and onInvoke() sends those with an address to onInvokedWith()
 * and the rest to onInvokedWithoutAddress(). The date that onDeactivate() writes to the cache is
 * what a later launch reads back to tell a return from a fresh start. start() and stop() govern
 * deactivations alone, while dispose() ends both.
 */
#include "family/moxui/parent/manager/NativeApplicationManager.h"

#include "core/core/Clock.h"
#include "core/core/Log.h"
#include "core/system/NativeExtensions.h"
#include "family/ane/ExtensionIds.h"
#include "family/moxui/parent/config/SDKConfigProperty.h"
#include "family/moxui/parent/manager/SynchManager.h"
#include "family/moxui/parent/utils/UiGlobalUtils.h"
#include "sdk/context/SDKContext.h"
#include "sdk/context/service/metadata/MetadataHelper.h"

namespace tidewheel::moxui {

namespace {

constexpr Logger logger("NativeApplicationManager");
constexpr int TRACKING_SCHEME_LENGTH = 7;

// Takes what stands between the first and second equals sign: "profileId=3" gives "3", and a piece
// without one gives an empty text.
QString valueOf(const QString& piece) {
    return piece.section('=', 1, 1);
}

// -1 when there is no such piece, 0 when it holds no number.
int idAt(const QStringList& pieces, int index) {
    return index < pieces.size() ? Value(sdk::MetadataHelper::getAsNumber(valueOf(pieces[index]))).toInt() : -1;
}

}  // namespace

void NativeApplicationManager::initialize() {
    NativeApplication::instance().addEventListener(InvokeEvent::INVOKE, this, &NativeApplicationManager::onInvoke);
}

void NativeApplicationManager::start() {
    NativeApplication::instance().addEventListener(Event::DEACTIVATE, this, &NativeApplicationManager::onDeactivate);
}

void NativeApplicationManager::stop() {
    NativeApplication::instance().removeEventListener(Event::DEACTIVATE, this, &NativeApplicationManager::onDeactivate);
}

void NativeApplicationManager::dispose() {
    NativeApplication::instance().removeEventListeners(this);
}

void NativeApplicationManager::onInvoke(const InvokeEvent& event) {
    if (!std::exchange(_initialized, true))
        trackInstall(event.arguments().value(0));
    if (event.arguments().isEmpty())
        onInvokedWithoutAddress();
    else
        onInvokedWith(event.arguments().first());
    dispatchEvent(NativeApplicationManagerEvent(NativeApplicationManagerEvent::NATIVE_APPLICATION_MANAGER_READY));
}

void NativeApplicationManager::onInvokedWithoutAddress() {
    // Once a date is known in this run, whether read here or set by onDeactivate(), later
    // invocations without an address send no GameInvokeEvent.
    if (_deactivatedDate)
        return;
    const auto cache = MoxCommonContext::sdkContext()->cacheManager();
    if (!cache) {
        logger.error("The cache manager was not initialised");
        return;
    }
    const Value stored = cache->get(DEACTIVATED_DATE_KEY);
    if (!stored.isDate())
        return;
    _deactivatedDate = stored.toDate();
    // The window is 3,600,000 ms, one hour: after leaving at 10:00, a launch at 10:59 sends the
    // event and one at 11:01 does not.
    if (_deactivatedDate->msecsTo(Clock::date()) <= RELAUNCH_WINDOW)
        MoxCommonContext::dispatch(GameInvokeEvent(GameInvokeEvent::INVOKED_FROM_APP));
}

// "scheme://fromApp=key&profileId=3&elementId=17", read by position.
void NativeApplicationManager::onInvokedWith(const QString& address) {
    logger.info("An invocation address has arrived");
    if (!address.contains("://"))
        return;
    // For the address above the pieces are "fromApp=key", "profileId=3" and "elementId=17", so the
    // ids are 3 and 17. Names are not compared, so the order counts. With the first piece alone
    // both ids are -1. split() returns at least one piece, so first() is valid.
    const QStringList pieces = address.section("://", 1).split('&');
    const QString key = valueOf(pieces.first());
    const bool isOwnKey = !key.isEmpty() && key == configText(SDKConfigProperty::APPLICATION_KEY);
    const GameInvokeEvent event(isOwnKey ? GameInvokeEvent::LAUNCH_GAME : GameInvokeEvent::INVOKED_FROM_APP,
                                idAt(pieces, 1), idAt(pieces, 2));
    logger.info("Sending {0} for profile {1} and element {2}", event.type(), event.profileId(), event.elementId());
    MoxCommonContext::dispatch(event);
}

void NativeApplicationManager::trackInstall(const QString& address) {
    const QString scheme = configText(SDKConfigProperty::ADX_URL_SCHEME);
    if (!SupportedMarkets::isAdXSupported(UiGlobalUtils::currentMarket()) || scheme.isEmpty() ||
        !sdk::MetadataHelper::getAsBoolean(configText(SDKConfigProperty::ADX_ACTIVATED)))
        return;
    try {
        if (const auto tracker = World::get<NativeExtensions>().createContext(ane::ExtensionIds::INSTALL_TRACKING))
            tracker->call(
                address.left(TRACKING_SCHEME_LENGTH) == scheme ? "reportAppResume" : "reportAppOpen",
                {scheme, configText(SDKConfigProperty::ADX_CLIENT_ID), configText(SDKConfigProperty::IOS_APP_ID)});
    } catch (const Error&) {
        logger.warn("The install tracker did not start");
    }
}

void NativeApplicationManager::onDeactivate() {
    const auto cache = MoxCommonContext::sdkContext()->cacheManager();
    if (!cache)
        return;
    _deactivatedDate = Clock::date();
    cache->set(DEACTIVATED_DATE_KEY, *_deactivatedDate);
    // Written out at once, since the process may end in the background without another chance.
    cache->flush();
    if (const auto synchManager = getSynchManager())
        synchManager->synchOfflineData();
}

}  // namespace tidewheel::moxui
