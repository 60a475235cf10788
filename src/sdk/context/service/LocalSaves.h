// A child's first list of rounds or rewards comes from the gateway, and the child may play while it is on its way.
#pragma once

#include "sdk/context/manager/cache/ISDKCacheManager.h"
#include "sdk/context/service/SDKServiceEvents.h"

#include <functional>

namespace tidewheel::platform::sdk {

// Adds to the answer's list under `field` what was saved into the entry that the answer is about to replace. Of two
// records with one identity, the saved one stays.
void addLocalSaves(const BaseSDKDataServiceEvent& answer, const ISDKCacheManager& cache, const QString& field,
                   const std::function<QString(const Value&)>& identityOf);

}  // namespace tidewheel::platform::sdk
