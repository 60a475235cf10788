#include "sdk/context/manager/synch/SDKDataSynchManager.h"

#include "core/core/Json.h"
#include "sdk/context/manager/cache/SDKCacheManagerUtils.h"
#include "sdk/context/service/progression/ProgressionAction.h"
#include "sdk/utils/SDKLogger.h"
#include "sdk/utils/service/AmfService.h"
#include "sdk/utils/service/SDKError.h"

#include <algorithm>
#include <map>
#include <utility>

namespace tidewheel::platform::sdk {

namespace {

// The one request that stands for all progression saves of a session.
SDKServiceRequestCache groupedRequest(const std::vector<SDKServiceRequestCache>& saves) {
    Value progressions = Value::list();
    for (const auto& save : saves)
        progressions.append(save.params());
    const Value token = saves.front().params()[ProfileProperty::ACCESS_TOKEN];
    return {saves.front().sessionId(), ProgressionAction::SYNC.action(),
            Value::record({{ProfileProperty::ACCESS_TOKEN, token}, {ProgressionDataKey::PROGRESSIONS, progressions}})};
}

SDKServiceRequestCache copyOf(const SDKServiceRequestCache& request) {
    return SDKServiceRequestCache(request.record().deepCopy());
}

// A newer save may be folded into a queued request while its copy is on the way.
bool changedSinceSent(const SDKServiceRequestCache& request, const IService& service) {
    return request.action() == service.action() && toJson(request.params()) != toJson(service.data());
}

}  // namespace

Ref<IService> SDKDataSynchManagerServiceFactory::create(const ISDKSession& session,
                                                        const std::optional<SDKServiceDefinition>& definition,
                                                        const Value& params) {
    // Its answer says which of the queued requests the gateway has taken.
    const auto service = make<AmfService>(session.gateway(), AmfService::Patience::WholeTimeOut);
    service->setDefinition(definition);
    service->setData(params);
    return service;
}

SDKDataSynchManager::SDKDataSynchManager(Ref<ISDKSession> session, Ref<ISDKCacheServiceManager> cacheManager,
                                         Ref<ISDKOnlineManager> onlineManager)
    : _session(std::move(session)), _cacheManager(std::move(cacheManager)), _onlineManager(std::move(onlineManager)) {
    _session->addEventListener(SDKSessionProfileTokenEvent::SESSION_PROFILE_TOKEN_CHANGED, this,
                               &SDKDataSynchManager::onSessionProfileTokenChanged);
}

void SDKDataSynchManager::synch() {
    if (processing()) {
        _askedAgain = true;
        return;
    }
    // The queue is read when the probe ends, so a probe under way serves this request too.
    if (_probing)
        return;
    if (replayableRequests().empty()) {
        if (hasPendingRequest())
            sdkLog().warn("synchProfileOfflineData() no data to synchronize!");
        checkCompletion();
        return;
    }
    _probing = true;
    _onlineManager->addEventListener(SDKOnlineManagerEvent::ONLINE_STATUS_UPDATE, this,
                                     &SDKDataSynchManager::onOnlineStatus);
    _onlineManager->checkConnection();
}

void SDKDataSynchManager::onOnlineStatus(const SDKOnlineManagerEvent& event) {
    _onlineManager->removeEventListener(SDKOnlineManagerEvent::ONLINE_STATUS_UPDATE, this,
                                        &SDKDataSynchManager::onOnlineStatus);
    _probing = false;
    if (event.isOnline())
        replay();
    else
        checkCompletion();
}

void SDKDataSynchManager::replay() {
    std::map<QString, Requests> savesBySession;
    for (const auto& request : replayableRequests()) {
        if (request.action() == ProgressionAction::SAVE.action())
            savesBySession[request.sessionId()].push_back(request);
        else
            register_({request}, createService(copyOf(request)));
    }
    for (const auto& [sessionId, saves] : savesBySession)
        register_(saves, createService(groupedRequest(saves)));

    sdkLog().info("synchProfileOfflineData() local request {0}", _outstanding.size());
    // The queue may have emptied during the probe.
    if (_outstanding.empty()) {
        checkCompletion();
        return;
    }
    for (const Call& call : std::vector(_outstanding))
        call.service->callOrFail();
}

Ref<IService> SDKDataSynchManager::createService(const SDKServiceRequestCache& request) {
    const auto definition = SDKServiceDefinition::getDefinitionByAction(request.action());
    if (definition)
        sdkLog().info("Create synch service for {0}", request.action());
    else
        sdkLog().fatal("Create synch service for {0}", request.action());

    const Ref<IService> service = createServiceImpl(definition, request.params());
    service->setResultCallback(weakly(this, &SDKDataSynchManager::onResult));
    service->setErrorCallback(weakly(this, &SDKDataSynchManager::onError));
    return service;
}

Ref<IService> SDKDataSynchManager::createServiceImpl(const std::optional<SDKServiceDefinition>& definition,
                                                     const Value& params) {
    return serviceFactory()->create(*_session, definition, params);
}

Ref<ISDKDataSynchManagerServiceFactory> SDKDataSynchManager::createDefaultServiceFactory() {
    return make<SDKDataSynchManagerServiceFactory>();
}

const Ref<ISDKDataSynchManagerServiceFactory>& SDKDataSynchManager::serviceFactory() {
    if (!_serviceFactory)
        _serviceFactory = createDefaultServiceFactory();
    return _serviceFactory;
}

void SDKDataSynchManager::register_(Requests carried, const Ref<IService>& service) {
    _outstanding.push_back({service, std::move(carried)});
}

std::optional<SDKDataSynchManager::Requests> SDKDataSynchManager::unregister(const IService& service) {
    const auto call =
        std::ranges::find_if(_outstanding, [&](const Call& each) { return each.service.get() == &service; });
    if (call == _outstanding.end())
        return std::nullopt;
    Requests carried = std::move(call->carried);
    _outstanding.erase(call);
    return carried;
}

void SDKDataSynchManager::onResult(IService& service, const Value& /*answer*/) {
    const auto carried = unregister(service);
    if (!carried)
        return;
    if (!changedSinceSent(carried->front(), service))
        _cacheManager->removeOfflineRequest(*carried);
    checkCompletion();
}

void SDKDataSynchManager::onError(IService& service, const Value& failure) {
    const auto carried = unregister(service);
    if (!carried)
        return;
    // Only the type: the gateway's message may quote a token.
    const QString type = SDKError::fromAnswer(failure).type();
    sdkLog().warn("SDKDataSynchManager offline synch error : {0}", type);
    // A token that the gateway does not know would block the queue for ever.
    if (type == SDKError::INVALID_TOKEN_CREDENTIAL_EXCEPTION)
        _cacheManager->removeOfflineRequest(*carried);
    checkCompletion();
}

void SDKDataSynchManager::checkCompletion() {
    if (processing())
        return;
    if (std::exchange(_askedAgain, false)) {
        synch();
        return;
    }
    sdkLog().info("synching local request completed");
    dispatchEvent(SDKDataSynchManagerEvent(SDKDataSynchManagerEvent::DATA_SYNCH_COMPLETED));
}

SDKDataSynchManager::Requests SDKDataSynchManager::replayableRequests() const {
    Requests requests = _cacheManager->offlineRequests();
    std::erase_if(requests, [](const auto& request) { return request.isGuestRequest(); });
    return requests;
}

void SDKDataSynchManager::onSessionProfileTokenChanged(const SDKSessionProfileTokenEvent& event) {
    const auto isChild = [](const Ref<ISDKProfileToken>& token) { return token && !token->isGuest(); };
    if (isChild(event.oldProfileToken()) || !isChild(event.newProfileToken()) || _cacheManager->guestRequests().empty())
        return;
    sdkLog().debug("onSessionProfileTokenChanged() GUEST data need synch!");
    dispatchEvent(SDKDataSynchManagerEvent(SDKDataSynchManagerEvent::GUEST_DATA_NEED_SYNCH));
}

void SDKDataSynchManager::registerGuestOfflineRequestTo(const ISDKProfileToken& profileToken) {
    if (profileToken.isGuest())
        return;
    if (SDKCacheManagerUtils::hasAnonymousKey(*_cacheManager)) {
        sdkLog().info("registerGuestOfflineRequestTo() moves the guest's cache entries");
        SDKCacheManagerUtils::replaceAnonymousKey(*_cacheManager, profileToken);
    }
    Requests requests = _cacheManager->guestRequests();
    if (requests.empty())
        return;
    for (auto& request : requests) {
        request.registerGuestTokenTo(profileToken);
        sdkLog().info("registerGuestOfflineRequestTo() moves {0}", request.action());
    }
    _cacheManager->flush();
}

}  // namespace tidewheel::platform::sdk
