/*
 * Turns calls on states and definitions into service requests, and mirrors the outcomes into a
 * list of states stored for each token. A request passes its values by position, session token
 * first; route picks the backend, and the event factory turns the answer into objects through the
 * same two factories that generateState and generateStateDefinition use. Before a completion event
 * is dispatched, applyToStore writes its state or definition to the store. States fetched by GET
 * are merged in cacheResult instead.
 */
#include "sdk/context/service/ugc/SDKPlatformUGCService.h"

namespace tidewheel::platform::sdk {

void SDKPlatformUGCService::registerDefinitionFactoryByClassName(const QString& className,
                                                                 Ref<ISDKUGCStateDefinitionFactory> factory) {
    _definitions->registerDefinitionFactoryByClassName(className, std::move(factory));
}

void SDKPlatformUGCService::dispose() {
    // Objects that a game still holds are no longer found by uid afterwards, so a later answer
    // makes new ones. Custom factories must be registered again.
    _states->dispose();
    _definitions->dispose();
}

Ref<ISDKUGCState> SDKPlatformUGCService::generateState(const QString& category,
                                                       const std::optional<QString>& elementId) {
    return _states->newInstance(category, elementId);
}

Ref<ISDKUGCStateDefinition> SDKPlatformUGCService::generateStateDefinition(ISDKUGCState& state, const QString& type,
                                                                           const Value& data,
                                                                           const std::optional<QString>& className,
                                                                           const std::optional<QString>& credential) {
    const auto definition = _definitions->newInstance(type, data, className, credential);
    state.add(definition);
    return definition;
}

void SDKPlatformUGCService::get(const std::optional<QStringList>& categories, const std::optional<QString>& elementId) {
    call(UGCAction::GET, {getSessionToken(), listOrNull(categories), elementId});
}

void SDKPlatformUGCService::saveState(const ISDKUGCState& state) {
    // A state without a definition list serializes without this field, and null is sent for it; an
    // emptied list is sent as an empty list.
    const Value definitions = state.serialize()[SDKUGCStateProperty::DEFINITIONS].orElse(nullptr);
    call(UGCAction::SAVE_STATE, {getSessionToken(), state.uid(), state.hash(), state.category(), state.elementId(),
                                 definitions, platformDateText(state.createdAt())});
}

void SDKPlatformUGCService::removeState(const ISDKUGCState& state) {
    call(UGCAction::REMOVE_STATE, {getSessionToken(), state.uid(), state.hash()});
}

void SDKPlatformUGCService::saveStateDefinition(const ISDKUGCStateDefinition& definition) {
    const Value data = definition.serialize()[SDKUGCStateDefinitionProperty::DATA];
    call(UGCAction::SAVE_STATE_DEFINITION,
         {getSessionToken(), definition.uid(), definition.hash(), definition.type(), data, definition.className()});
}

QString SDKPlatformUGCService::route(const SDKServiceDefinition&, const ServiceValues&) {
    return session()->isWebMode() ? onlineType() : SDKDataServiceType::SOL;
}

void SDKPlatformUGCService::dispatchSdkResultEvent(const SDKServiceCallEvent& event) {
    // The store is changed first, so a listener that reads it on this event finds the new content.
    if (isCacheable())
        applyToStore(event);
    FamilyService::dispatchSdkResultEvent(event);
}

bool SDKPlatformUGCService::cacheResult(const BaseSDKDataServiceEvent& dataEvent) {
    if (!isCacheable() || !dataEvent.isAmf() || dataEvent.serviceDefinition() != UGCAction::GET)
        return FamilyService::cacheResult(dataEvent);
    // The token of the request decides whose list is filled, because the session may have another
    // one by the time the answer arrives.
    const QString token = dataEvent.requestParams()[SDKUGCStateDataKey::ACCESS_TOKEN].textOr(getSessionToken());
    // Merges and does not replace: the answer may cover only some categories or one element, and
    // stored states that it leaves out stay.
    SDKUGCCacheUtils::addStatesToCache(*cacheManager(), token, dataEvent.result()[SDKUGCStateDataKey::STATES]);
    return false;
}

QString SDKPlatformUGCService::generateCacheKey(const SDKServiceDefinition& definition,
                                                const ServiceValues& values) const {
    // The key depends on the token alone, which is the first value of a GET. Requests with
    // different categories or elements thus share one list, and the filter is applied on reading.
    return definition == UGCAction::GET ? SDKUGCCacheUtils::stateListKey(values.front().textOr())
                                        : FamilyService::generateCacheKey(definition, values);
}

Ref<ISDKServiceEventFactory> SDKPlatformUGCService::createServiceEventFactory() {
    return make<SDKPlatformUGCEventFactory>(_states, _definitions);
}

void SDKPlatformUGCService::applyToStore(const SDKServiceCallEvent& event) {
    ISDKCacheManager& cache = *cacheManager();
    // Events of GET and SYNC match no branch and change nothing here.
    if (const auto* saved = dynamic_cast<const SDKUGCSaveStateServiceEvent*>(&event))
        SDKUGCCacheUtils::addStateToCache(cache, getSessionToken(), saved->state()->serialize());
    else if (const auto* removed = dynamic_cast<const SDKUGCRemoveStateServiceEvent*>(&event))
        SDKUGCCacheUtils::removeStateFromCache(cache, getSessionToken(), removed->state()->serialize());
    else if (const auto* edited = dynamic_cast<const SDKUGCSaveStateDefinitionServiceEvent*>(&event))
        SDKUGCCacheUtils::addStateDefinitionToCache(cache, getSessionToken(), edited->definition()->serialize());
}

}  // namespace tidewheel::platform::sdk
