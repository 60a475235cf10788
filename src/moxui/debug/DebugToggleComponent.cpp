/*
 * Builds a debug panel with three navigators, and starts and stops the cache listing as the panel
 * is shown and hidden. The cache navigator is kept as a member, because showed() and hided() ask
 * it for the listing.
 */
#include "moxui/debug/DebugToggleComponent.h"

#include "moxui/MoxUi.h"
#include "moxui/debug/DebugCacheView.h"
#include "moxui/debug/DebugProgressionFakerView.h"
#include "moxui/debug/DebugToolView.h"

namespace tidewheel::moxui {

using namespace toolkit;

DebugToggleComponent::DebugToggleComponent() : _cacheNavigator(make<ViewNavigator>(viewOf<DebugCacheView>(), "Cache")) {
    setStyleName("debugTool");
    setSize(787, 600);
    setNavigators({_cacheNavigator, make<ViewNavigator>(viewOf<DebugToolView>(), "Actions"),
                   make<ViewNavigator>(viewOf<DebugProgressionFakerView>(), "Progression")});
}

void DebugToggleComponent::showed() {
    // Skipped when the active view is not a DebugCacheView.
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
