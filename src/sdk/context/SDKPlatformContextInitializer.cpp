/*
 * Runs a chain in which the end of one step starts the next: configuration, session, debug tokens,
 * cache manager, and last an event that tells the outcome. A configuration that fails to load does
 * not break the chain; it is noted in _errors, which picks the event sent at the end. The service,
 * the model and the managers stay outside the chain: their getters make them on first call and
 * then keep them, built on the session and cache manager of that moment.
 */
#include "sdk/context/SDKPlatformContextInitializer.h"

#include "sdk/SDKImplementationsConfig.h"
#include "sdk/context/manager/cache/SDKCacheServiceManager.h"
#include "sdk/utils/SDKLogger.h"
#include "sdk/utils/service/XMLService.h"

namespace tidewheel::platform::sdk {

using Self = SDKPlatformContextInitializer;

void SDKPlatformContextInitializer::initialize(Ref<ISDKContextConfig> config) {
    sdkLog().debug("SDKPlatformContextInitializer initialize()");
    _config = std::move(config);
    // The cast decides whether there is anything to wait for. SDKCustomContextConfig is not
    // loadable, so its values are applied within this call; an XML configuration is, and goes on
    // in onConfigEnded().
    auto* loadable = dynamic_cast<ISDKContextConfigInitializable*>(_config.get());
    if (!loadable) {
        applyConfig();
        return;
    }
    // Both outcomes lead to one handler, and both listeners are in place before loading starts, so
    // an early end is not missed.
    loadable->addEventListener(SDKContextConfigEvent::CONFIG_INITIALIZED, this, &Self::onConfigEnded);
    loadable->addEventListener(SDKContextConfigEvent::CONFIG_FAILED, this, &Self::onConfigEnded);
    loadable->initialize();
}

void SDKPlatformContextInitializer::onConfigEnded(const SDKContextConfigEvent& event) {
    // Both listeners go, whichever event came. The one left over would otherwise answer a later
    // load of the same configuration and run the chain again.
    event.currentTarget()->removeEventListener(SDKContextConfigEvent::CONFIG_INITIALIZED, this, &Self::onConfigEnded);
    event.currentTarget()->removeEventListener(SDKContextConfigEvent::CONFIG_FAILED, this, &Self::onConfigEnded);
    if (event.type() == SDKContextConfigEvent::CONFIG_FAILED) {
        // Kept until invalidateInitialization() reads it. The code goes on to applyConfig() on
        // purpose: values set in code on an SDKCustomXMLContextConfig are still answered after its
        // file failed.
        _errors << "Config failed to initialize.";
        sdkLog().fatal(_errors.last());
    }
    applyConfig();
}

void SDKPlatformContextInitializer::applyConfig() {
    initializeConstant();
    initializeSession();
}

void SDKPlatformContextInitializer::initializeConstant() {
    // Without this check an absent setting would replace the default path with an empty text.
    if (_config->has(ServiceConfigProperty::XML_LOCAL_CACHE))
        XMLLocalService::DEFAULT_BASE_PATH = _config->getString(ServiceConfigProperty::XML_LOCAL_CACHE);
    SDKServiceDefinition::logRegistry();
}

void SDKPlatformContextInitializer::initializeSession() {
    // An absent key or gateway arrives as an empty text and the session is made all the same;
    // service() deals with that later.
    _session = make<SDKSession>(_config->getString(ApplicationConfigProperty::APPLICATION_KEY),
                                _config->getString(ServiceConfigProperty::GATEWAY));
    _session->setPersistentData(_config->getBoolean(SessionConfigProperty::PERSISTENT_DATA));

    // Lowercased before the comparison, so upper case in the setting does no harm. An unknown name
    // is logged and leaves the session's own default in place; an empty one is not reported.
    const QString transport = _config->getString(SessionConfigProperty::DEFAULT_ONLINE_DATA_SERVICE_TYPE).toLower();
    if (SDKDataServiceType::ONLINE_DATA_SERVICE_TYPES.contains(transport))
        _session->setDefaultOnlineDataServiceType(transport);
    else if (!transport.isEmpty())
        sdkLog().error("Invalid defaultOnlineDataServiceType: {0}", transport);

    sdkLog().debug("Session created");
    _session->addEventListener(SDKSessionEvent::SESSION_INITIALIZED, this, &Self::onSessionInitialized);
    _session->initialize();
}

void SDKPlatformContextInitializer::onSessionInitialized(const SDKSessionEvent& event) {
    event.currentTarget()->removeEventListener(event.type(), this, &Self::onSessionInitialized);
    // If initialize() ran again meanwhile, _session is already the newer one. The event of the
    // earlier session must not carry the chain on.
    if (event.currentTarget() != _session.get())
        return;
    // The tokens are put on the session before the cache manager starts, so they are there when
    // the final event goes out.
    initializeAccountAndProfile();
    initializeCacheManager();
}

// Takes tokens from the debug node, if there is one. A missing token is logged but not added to
// _errors, so the initialization can still end as completed.
void SDKPlatformContextInitializer::initializeAccountAndProfile() {
    if (!_config->has(ConfigNodeProperty::DEBUG))
        return;
    const Value debug = _config->get(ConfigNodeProperty::DEBUG);
    if (debug.has(DebugConfigProperty::ACCOUNT_TOKEN)) {
        _session->setAccountToken(SDKAccountToken::fromText(debug[DebugConfigProperty::ACCOUNT_TOKEN].toText()));
        sdkLog().debug("Account token found in config");
    } else {
        sdkLog().error("No Account token found.");
    }
    if (debug.has(DebugConfigProperty::PROFILE_TOKEN)) {
        _session->setProfileToken(SDKProfileToken::fromText(debug[DebugConfigProperty::PROFILE_TOKEN].toText()));
        sdkLog().debug("Profile token found in config");
    } else {
        sdkLog().error("No Profile token found.");
    }
}

void SDKPlatformContextInitializer::initializeCacheManager() {
    const Ref<ISDKCacheManager> installed = SDKImplementationsConfig::cacheManager();
    // An installed cache announces itself only once, so a second initialization must not wait for it.
    if (installed && installed == _cacheManager) {
        invalidateInitialization();
        return;
    }
    // With nothing installed this empties the member, so each such initialization makes a new
    // cache manager under the key of the current session.
    _cacheManager = installed;
    if (!_cacheManager)
        _cacheManager = make<SDKCacheServiceManager>(_session->applicationKey());
    _cacheManager->addEventListener(SDKCacheManagerEvent::CACHE_MANAGER_INITIALIZED, this,
                                    &Self::onCacheManagerInitialized);
    _cacheManager->initialize();
}

void SDKPlatformContextInitializer::onCacheManagerInitialized(const SDKCacheManagerEvent& event) {
    event.currentTarget()->removeEventListener(event.type(), this, &Self::onCacheManagerInitialized);
    // As with the session, a cache manager that has since been replaced is ignored.
    if (event.currentTarget() == _cacheManager.get())
        invalidateInitialization();
}

// The last step of the chain. Only _errors decides the outcome, so an invalid service type or a
// missing token does not turn it into a failure.
void SDKPlatformContextInitializer::invalidateInitialization() {
    dispatchEvent(SDKContextInitializerEvent(_errors.isEmpty()
                                                 ? SDKContextInitializerEvent::CONTEXT_INITIALIZE_COMPLETED
                                                 : SDKContextInitializerEvent::CONTEXT_INITIALIZE_FAILED));
}

const Ref<ISDKService>& SDKPlatformContextInitializer::service() {
    // The cache manager is set only after a session exists, so this one check covers both, and
    // _session can be used below.
    if (_service || !_cacheManager)
        return _service;
    // Runs on the call that makes the service. The session is marked offline before the service
    // receives it.
    if (_session->applicationKey().isEmpty() || _session->gateway().isEmpty()) {
        _session->setIsOffline(true);
        sdkLog().warn("No gateway or application found in your config. Context will start locally with no connection.");
    }
    _service = make<SDKPlatformService>(_session, _cacheManager);
    return _service;
}

const Ref<ISDKModel>& SDKPlatformContextInitializer::model() {
    // The call to service() is more than a test: it fills _service, which the next line passes on.
    if (!_model && service())
        _model = make<SDKModel>(_session, _service);
    return _model;
}

// Call it only once the session and the cache manager are set: the first call hands over what is
// there then, and later calls return the same manager.
const Ref<ISDKDataSynchManager>& SDKPlatformContextInitializer::dataSynchManager() {
    if (!_dataSynchManager) {
        _dataSynchManager = make<SDKDataSynchManager>(_session, _cacheManager, onlineManager());
        _dataSynchManager->setServiceFactory(SDKImplementationsConfig::dataSynchServiceFactory());
    }
    return _dataSynchManager;
}

const Ref<ISDKOfflineDataCacheManager>& SDKPlatformContextInitializer::offlineDataCacheManager() {
    if (!_offlineDataCacheManager)
        _offlineDataCacheManager = make<SDKOfflineDataCacheManager>(_cacheManager, onlineManager());
    return _offlineDataCacheManager;
}

// The synch manager and the offline data manager both get their probe here, so they share one
// object and its events.
const Ref<ISDKOnlineManager>& SDKPlatformContextInitializer::onlineManager() {
    if (!_onlineManager)
        _onlineManager = make<SDKOnlineManager>(_session);
    return _onlineManager;
}

}  // namespace tidewheel::platform::sdk
