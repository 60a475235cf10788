/*
 * Builds the working context on an initializer and runs its synchronization. Initialization is
 * asynchronous: the internal step only starts the initializer, and INITIALIZED follows once its
 * managers and session have been taken over. A synch is a chain of one-time listeners, first on
 * the replay of the offline queue and then on the caching of online data, and ends in a context
 * event. The methods that need the managers check first that initialization has got that far.
 */
#include "sdk/context/SDKPlatformContext.h"

#include "core/core/Error.h"
#include "sdk/SDKImplementationsConfig.h"
#include "sdk/context/config/SDKPlatformContextConfigFactory.h"
#include "sdk/context/manager/cache/SDKCacheManagerUtils.h"
#include "sdk/utils/service/ServiceHeaderMetadatas.h"

namespace tidewheel::platform::sdk {

using Self = SDKPlatformContext;

namespace {

Ref<ISDKContextConfig> createConfig() {
    // The slot is still empty if the context was made without SDK::getContext, so the same default
    // is used here without being stored.
    const auto& factory = SDKImplementationsConfig::contextConfigFactory();
    return factory ? factory->create() : make<SDKPlatformContextConfigFactory>()->create();
}

}  // namespace

// Leaves out the call to the base, which would report INITIALIZED too early;
// initializeServiceAndModel makes it at the end.
void SDKPlatformContext::internalInitialize() {
    if (!config())
        setConfig(createConfig());
    if (!_initializer)
        _initializer = make<SDKPlatformContextInitializer>();
    // The listeners come before initialize(), so an initializer that ends within that call is
    // heard too.
    _initializer->addEventListener(SDKContextInitializerEvent::CONTEXT_INITIALIZE_COMPLETED, this,
                                   &Self::onInitializerEnded);
    _initializer->addEventListener(SDKContextInitializerEvent::CONTEXT_INITIALIZE_FAILED, this,
                                   &Self::onInitializerEnded);
    _initializer->initialize(config());
}

// Serves both outcomes, so a failed initializer also leads to INITIALIZED, with whatever parts it
// provides.
void SDKPlatformContext::onInitializerEnded(const SDKContextInitializerEvent& /*event*/) {
    // The initializer is kept for a repeated request, which adds these listeners again.
    _initializer->removeEventListener(SDKContextInitializerEvent::CONTEXT_INITIALIZE_COMPLETED, this,
                                      &Self::onInitializerEnded);
    _initializer->removeEventListener(SDKContextInitializerEvent::CONTEXT_INITIALIZE_FAILED, this,
                                      &Self::onInitializerEnded);
    initializeServiceAndModel();
}

void SDKPlatformContext::initializeServiceAndModel() {
    // From here on requireInitialized() passes, since it tests the session.
    _session = _initializer->session();
    _dataSynchManager = _initializer->dataSynchManager();
    _offlineDataCacheManager = _initializer->offlineDataCacheManager();
    _cacheManager = _initializer->cacheManager();
    _onlineManager = _initializer->onlineManager();

    // The synch manager and the session are used at once, so the initializer must supply both,
    // whichever way it ended.
    _dataSynchManager->addEventListener(SDKDataSynchManagerEvent::GUEST_DATA_NEED_SYNCH, this,
                                        &Self::onGuestDataNeedSynch);
    _session->addEventListener(SDKSessionDeviceRegisterEvent::DEVICE_REGISTERED, this, &Self::onDeviceRegistered);
    _session->addEventListener(SDKSessionMarketRegisterEvent::MARKET_REGISTERED, this, &Self::onMarketRegistered);
    // Comes last, so INITIALIZED listeners find the parts in place and a device or market
    // registered from there on is not missed.
    SDKContext::internalInitialize();
}

void SDKPlatformContext::synch() {
    replayThen(&Self::onSynchReplayed);
}

// A failed replay arrives here too and does not keep the online data from being cached.
void SDKPlatformContext::onSynchReplayed(const SDKDataSynchManagerEvent& /*event*/) {
    stopAwaitingReplay(&Self::onSynchReplayed);
    cacheThen(&Self::onSynchCached);
}

void SDKPlatformContext::onSynchCached(const SDKDataCacheManagerEvent& event) {
    relayOnce(event, &Self::onSynchCached, SDKContextEvent::SYNCH_COMPLETED);
}

void SDKPlatformContext::synchOfflineData() {
    replayThen(&Self::onOfflineDataReplayed);
}

void SDKPlatformContext::onOfflineDataReplayed(const SDKDataSynchManagerEvent& /*event*/) {
    // Removed before the event goes out, so a listener may start the next replay at once without
    // losing its new registration.
    stopAwaitingReplay(&Self::onOfflineDataReplayed);
    dispatchEvent(SDKContextEvent(SDKContextEvent::OFFLINE_SYNCH_COMPLETED));
}

void SDKPlatformContext::synchOnlineData() {
    cacheThen(&Self::onOnlineDataCached);
}

void SDKPlatformContext::onOnlineDataCached(const SDKDataCacheManagerEvent& event) {
    relayOnce(event, &Self::onOnlineDataCached, SDKContextEvent::ONLINE_SYNCH_COMPLETED);
}

void SDKPlatformContext::onProfilesCached(const SDKDataCacheManagerEvent& event) {
    relayOnce(event, &Self::onProfilesCached, SDKContextEvent::PROFILE_GET_ALL_SYNCH_COMPLETED);
}

void SDKPlatformContext::replayThen(ReplayHandler handler) {
    requireInitialized();
    // Both outcomes lead to the same handler, which must call stopAwaitingReplay with itself, or
    // it would run again at the next replay.
    _dataSynchManager->addEventListener(SDKDataSynchManagerEvent::DATA_SYNCH_COMPLETED, this, handler);
    _dataSynchManager->addEventListener(SDKDataSynchManagerEvent::DATA_SYNCH_FAILED, this, handler);
    _dataSynchManager->synch();
}

void SDKPlatformContext::stopAwaitingReplay(ReplayHandler handler) {
    _dataSynchManager->removeEventListener(SDKDataSynchManagerEvent::DATA_SYNCH_COMPLETED, this, handler);
    _dataSynchManager->removeEventListener(SDKDataSynchManagerEvent::DATA_SYNCH_FAILED, this, handler);
}

void SDKPlatformContext::cacheThen(CacheHandler handler) {
    requireInitialized();
    _offlineDataCacheManager->addEventListener(SDKDataCacheManagerEvent::DATA_CACHE_COMPLETED, this, handler);
    // The profiles are reported by an event of their own, so this listener is added for synch and
    // synchOnlineData alike and removed when that event comes.
    _offlineDataCacheManager->addEventListener(SDKDataCacheManagerEvent::PROFILES_GET_ALL_CACHE_COMPLETED, this,
                                               &Self::onProfilesCached);
    _offlineDataCacheManager->request();
}

void SDKPlatformContext::relayOnce(const SDKDataCacheManagerEvent& event, CacheHandler handler,
                                   const QString& contextEventType) {
    // The event's own type tells which registration to remove, so one helper serves the three
    // handlers. Removing comes before dispatching, so a listener can ask for another run straight
    // away.
    _offlineDataCacheManager->removeEventListener(event.type(), this, handler);
    dispatchEvent(SDKContextEvent(contextEventType));
}

void SDKPlatformContext::registerGuestOfflineRequestTo(const Ref<ISDKProfileToken>& profileToken) {
    requireInitialized();
    // A null token is ignored, but only after the check above, so an uninitialized context throws
    // in either case.
    if (profileToken)
        _dataSynchManager->registerGuestOfflineRequestTo(*profileToken);
}

void SDKPlatformContext::clearGuestData() {
    requireInitialized();
    // Removes just the requests listed as the guest's, where clearSharedObject empties the whole
    // store.
    _cacheManager->removeOfflineRequest(_cacheManager->guestRequests());
    SDKCacheManagerUtils::removeAnonymousKey(*_cacheManager);
}

void SDKPlatformContext::clearSharedObject() {
    requireInitialized();
    _cacheManager->clear();
}

// The session stands for all the parts, as they are taken over together. Without this check the
// callers would use null managers.
void SDKPlatformContext::requireInitialized() const {
    if (!_session)
        throw Error("The platform context is not initialized.");
}

void SDKPlatformContext::onGuestDataNeedSynch(const SDKDataSynchManagerEvent& /*event*/) {
    dispatchEvent(SDKContextEvent(SDKContextEvent::GUEST_DATA_NEED_SYNCH));
}

void SDKPlatformContext::onDeviceRegistered(const SDKSessionDeviceRegisterEvent& event) {
    // The key arrives only with the registration, so it is added to the service headers here and
    // not during initialization.
    ServiceHeaderMetadatas::add(ServiceHeaderProperty::DEVICE_KEY, event.deviceKey());
}

void SDKPlatformContext::onMarketRegistered(const SDKSessionMarketRegisterEvent& event) {
    ServiceHeaderMetadatas::add(ServiceHeaderProperty::MARKET_KEY, event.marketKey());
}

}  // namespace tidewheel::platform::sdk
