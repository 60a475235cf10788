/*
 * Looks up an asset for a subclass and reports a missing one by its id, but still returns null, so
 * the caller must check.
 */
#include "framework/shared/sequence/AbstractSequenceBuilder.h"

#include "framework/cubbyhub/SDKUtils.h"
#include "framework/shared/loading/GameAssetsProxy.h"

namespace tidewheel::games::shared {

Ref<Object> AbstractSequenceBuilder::retreiveAsset(const QString& id) {
    Ref<Object> asset = GameAssetsProxy::getAsset(id);
    if (!asset)
        cubbyhub::SDKUtils::reportError("Asset ID : " + id + " is NULL");
    return asset;
}

}  // namespace tidewheel::games::shared
