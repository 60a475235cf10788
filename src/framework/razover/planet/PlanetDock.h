#pragma once

// A dock whose planets travel along an arc, highest in the middle. Apps that are not installed are tagged as free
// or to buy.

#include "framework/razover/dock/BaseDock.h"
#include "framework/razover/planet/PlanetDockItemRenderer.h"

namespace tidewheel::razover {

class PlanetDock : public BaseDock {
public:
    static double cosInterpolation(double from, double to, double progress);

protected:
    void onConstructed() override;
    void invalidateItemRendererLayout(IDockItemRenderer& renderer) override;
    void decorateItemRenderer(IDockItemRenderer& renderer) override;
    void internalDispose() override;

private:
    using Tagger = TagImagePlanetDockItemRendererDecorator;

    Ref<Tagger> _freeDecorator = make<Tagger>("./razover/locale/planet/tag/planet_tag_free.png");
    Ref<Tagger> _buyNowDecorator = make<Tagger>("./razover/locale/planet/tag/planet_tag_buy.png");
};

}  // namespace tidewheel::razover
