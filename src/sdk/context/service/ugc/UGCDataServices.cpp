/*
 * Answers the service's operations from the local store and queues the writes. read picks a
 * handler by definition; the handler finds the stored states by the request's token and replies
 * under the keys that the event factory reads, or with a miss. The queue is kept short: a newer
 * save replaces an older one, a removal cancels waiting requests for the same state, and new data
 * is folded into requests that already wait. Saving or removing a state leaves the stored list
 * alone here; SDKPlatformUGCService updates it before it dispatches the event.
 */
#include "sdk/context/service/ugc/UGCDataServices.h"

#include "sdk/context/service/ugc/SDKUGCCacheUtils.h"
#include "sdk/context/service/ugc/SDKUGCState.h"

namespace tidewheel::platform::sdk {

namespace {

using Field = SDKUGCStateProperty;
using Key = SDKUGCStateDataKey;
using Result = SDKCacheManagerParserResult;

constexpr auto DATA = SDKUGCStateDefinitionProperty::DATA;

// The record of the list that the request names by uid and hash.
Value findNamed(const Value& records, const Value& request) {
    return findItem(records, [&](const Value& each) { return SDKUGCCacheUtils::sameIdentity(each, request); });
}

bool isWanted(const Value& state, const Value& request) {
    const Value categories = request["categories"];
    const Value elementId = request[Field::ELEMENT_ID];
    // A filter drops only states that have the field: with categories ["a"], a state of "b" goes,
    // while one without a category stays.
    if (categories.isList() && state.has(Field::CATEGORY) && !categories.items().contains(state[Field::CATEGORY]))
        return false;
    return elementId.isNothing() || !state.has(Field::ELEMENT_ID) || state[Field::ELEMENT_ID].looselyEquals(elementId);
}

}  // namespace

Result SDKPlatformUGCShareObjectDataService::read(const SDKServiceDefinition& definition, const Value& request) {
    if (definition == UGCAction::GET)
        return get(request);
    if (definition == UGCAction::SAVE_STATE)
        return saveState(request);
    if (definition == UGCAction::REMOVE_STATE)
        return removeState(request);
    if (definition == UGCAction::SAVE_STATE_DEFINITION)
        return saveStateDefinition(request);
    // SYNC ends here too.
    throw Error(NOT_IMPLEMENTED);
}

Result SDKPlatformUGCShareObjectDataService::get(const Value& request) const {
    // A new list over the same states, so that removeIf filters the answer and not the store.
    const Value states = Value::listOf(storedStates(request).items());
    states.removeIf([&](const Value& state) { return !isWanted(state, request); });
    return Result::answer(Value::record({{Key::STATES, states}}));
}

Result SDKPlatformUGCShareObjectDataService::saveState(const Value& request) {
    // The hash is left out: the state may have been given one since it was queued.
    const auto superseded = firstQueued(UGCAction::SAVE_STATE, request, {Key::ACCESS_TOKEN, Field::UID});
    // The search must come before this: afterwards a first save would find itself and be removed
    // below.
    enqueue(*cacheManager(), *session(), UGCAction::SAVE_STATE, request);
    if (superseded)
        cacheManager()->removeOfflineRequest(*superseded);

    // Works on a copy, so that the request keeps its token.
    const Value state = request.shallowCopy();
    state.remove(Key::ACCESS_TOKEN);
    state.set(Field::UPDATED_AT, request[Field::CREATED_AT]);
    return Result::answer(Value::record({{Key::STATE, state}}));
}

Result SDKPlatformUGCShareObjectDataService::removeState(const Value& request) {
    const Value states = storedStates(request);
    if (!states.isList())
        return Result::miss(UGCAction::REMOVE_STATE);

    // Done before the removal is queued, or the search could find the new removal itself. A
    // waiting save of the same uid and hash is dropped because the removal would only undo it.
    for (const auto& action : {UGCAction::SAVE_STATE, UGCAction::REMOVE_STATE}) {
        if (const auto cancelled = firstQueued(action, request, {Key::ACCESS_TOKEN, Field::UID, Field::HASH}))
            cacheManager()->removeOfflineRequest(*cancelled);
    }
    enqueue(*cacheManager(), *session(), UGCAction::REMOVE_STATE, request);

    const Value state = findNamed(states, request);
    return state.isAbsent() ? Result::miss(UGCAction::REMOVE_STATE)
                            : Result::answer(Value::record({{Key::STATE, state}}));
}

Result SDKPlatformUGCShareObjectDataService::saveStateDefinition(const Value& request) {
    for (const Value& state : storedStates(request).items()) {
        const Value definition = findNamed(state[Field::DEFINITIONS], request);
        if (definition.isAbsent())
            continue;
        // Changes the stored list directly, as the definition found is part of it. Of the request,
        // only the data is taken over.
        definition.set(DATA, request[DATA]);
        // Either the data reaches requests that already wait, or a new one is queued, never both.
        if (foldIntoQueue(request))
            cacheManager()->flush();
        else
            enqueue(*cacheManager(), *session(), UGCAction::SAVE_STATE_DEFINITION, request);
        return Result::answer(Value::record({{Key::DEFINITION, definition}}));
    }
    return Result::miss(UGCAction::SAVE_STATE_DEFINITION);
}

Value SDKPlatformUGCShareObjectDataService::storedStates(const Value& request) const {
    return SDKUGCCacheUtils::storedStates(*cacheManager(), request[Key::ACCESS_TOKEN].textOr());
}

std::optional<SDKServiceRequestCache>
SDKPlatformUGCShareObjectDataService::firstQueued(const SDKServiceDefinition& definition, const Value& request,
                                                  const QStringList& fields) const {
    for (const auto& queued : cacheManager()->offlineRequests()) {
        if (queued.action() == definition.action() && !differIn(queued.params(), request, fields))
            return queued;
    }
    return std::nullopt;
}

// Gives the new data to every queued request that carries the definition: the one replayed last decides.
bool SDKPlatformUGCShareObjectDataService::foldIntoQueue(const Value& request) const {
    bool isCarried = false;
    for (const auto& queued : cacheManager()->offlineRequests()) {
        const Value params = queued.params();
        if (params[Key::ACCESS_TOKEN] != request[Key::ACCESS_TOKEN])
            continue;
        Value carried;
        // A waiting state save may hold the definition in its list, while a waiting definition
        // save is itself the carrier. With one of each for the same definition, both get the data.
        if (queued.action() == UGCAction::SAVE_STATE.action())
            carried = findNamed(params[Field::DEFINITIONS], request);
        else if (queued.action() == UGCAction::SAVE_STATE_DEFINITION.action() &&
                 SDKUGCCacheUtils::sameIdentity(params, request))
            carried = params;
        if (carried.isRecord()) {
            // Each request gets its own copy, so that later changes made to the data in place do
            // not reach the queue.
            carried.set(DATA, request[DATA].deepCopy());
            isCarried = true;
        }
    }
    return isCarried;
}

}  // namespace tidewheel::platform::sdk
