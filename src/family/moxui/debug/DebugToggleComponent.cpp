/*
 * Puts three developer tabs into one panel and ties the store listing's refreshes to the panel
 * being shown. The cache navigator is kept as a field so that showed() and hided() can reach its
 * active view.
 */
#include "family/moxui/debug/DebugToggleComponent.h"

#include "family/moxui/MoxUi.h"
#include "family/moxui/debug/DebugCacheView.h"
#include "family/moxui/debug/DebugProgressionFakerView.h"
#include "family/moxui/debug/DebugToolView.h"

namespace tidewheel::moxui {

using namespace toolkit;

DebugToggleComponent::DebugToggleComponent() : _cacheNavigator(make<ViewNavigator>(viewOf<DebugCacheView>(), "Cache")) {
    setStyleName("debugTool");
    setSize(787, 600);
    setNavigators({_cacheNavigator, make<ViewNavigator>(viewOf<DebugToolView>(), "Actions"),
                   make<ViewNavigator>(viewOf<DebugProgressionFakerView>(), "Progression")});
}

// The cast is null while an entry's detail view is on top, and the listing is then left as it is.
void DebugToggleComponent::showed() {
    if (const auto listing = as<DebugCacheView>(_cacheNavigator->activeView()))
        listing->init();
}

void DebugToggleComponent::hided() {
    if (const auto listing = as<DebugCacheView>(_cacheNavigator->activeView()))
        listing->destroy();
}

QString DebugToggleComponent::componentName() const {
    return MoxUi::DEBUG_TOOL;
}

}  // namespace tidewheel::moxui
