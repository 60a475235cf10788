#pragma once

// A view whose content is made by its decorators. It sends AssetDependentEvent::LOAD_FINISHED once they have decorated
// it, and again, with the items, after every load on demand.

#include "appbase/moxcommon/asset/AssetDependent.h"
#include "appbase/moxcommon/decorator/Decorator.h"
#include "stage/display/Sprite.h"

namespace tidewheel::moxcommon {

class SpriteAssetDependentDecoratable : public Sprite,
                                        public AssetDependent,
                                        public component::Sleepable,
                                        public virtual IDecoratable {
public:
    // Without any dependency, the view is decorated inside this call.
    void init(const Decorators& decorators) override;
    // Does not wait for the decoration.
    void start() override;
    // Throws Error before the first load has ended.
    Ref<AssetDependentBuilder> loadOnDemandAssets(const AssetItems& items) override;
    // Leaves the view where it is in the display tree.
    void dispose() override;

protected:
    virtual void decorate();
    virtual void onDemandeAssetsReceived(const AssetItems&) {}
    virtual EventDispatcher* dispatcher() { return this; }

    Decorators _decorators;

private:
    void onDependenciesLoaded() final { decorate(); }
};

}  // namespace tidewheel::moxcommon
