/*
 * Compares a stored answer at the start of a request with the same entry when the fetched answer
 * is about to be written. Only reads that have a matching save action are watched; for other keys
 * the fetched answer is never held back.
 */
#include "sdk/context/manager/synch/LocalPlayGuard.h"

#include "sdk/context/service/achievement/SDKPlatformAchievementService.h"
#include "sdk/context/service/progression/ProgressionAction.h"

namespace tidewheel::platform::sdk {

namespace {

// The write that is applied to the stored answers of a read.
const SDKServiceDefinition* saveAppliedTo(const SDKServiceDefinition& read) {
    if (read == ProgressionAction::GET_FOR_PROFILE)
        return &ProgressionAction::SAVE;
    return read == AchievementAction::GET ? &AchievementAction::SAVE : nullptr;
}

}  // namespace

void LocalPlayGuard::watch(const QString& key, const SDKServiceDefinition& definition, const QString& profileToken) {
    const SDKServiceDefinition* save = saveAppliedTo(definition);
    if (!save)
        return;
    const bool hasUnsentSaves = std::ranges::any_of(_cache->offlineRequests(), [&](const auto& request) {
        return request.action() == save->action() && request.params()[ProfileProperty::ACCESS_TOKEN] == profileToken;
    });
    // The copy must be deep, as `get` returns the live entry and play saved into it would change
    // both sides of the comparison. A key watched twice keeps its first snapshot.
    _watched.try_emplace(key, AtStart{_cache->get(key).deepCopy(), hasUnsentSaves});
}

bool LocalPlayGuard::isAheadOfGateway(const QString& key) const {
    const auto watched = _watched.find(key);
    if (watched == _watched.end() || !_cache->has(key))
        return false;
    // A save already queued at the start counts even if the entry has not changed since: the
    // gateway may have answered without it.
    return watched->second.hadUnsentSaves || _cache->get(key) != watched->second.entry;
}

}  // namespace tidewheel::platform::sdk
