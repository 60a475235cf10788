#include "family/moxui/parent/component/RecommendedList.h"

#include "appbase/moxcommon/manager/IMoxApplicationLauncherManager.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "sdk/context/service/recommended/SDKPlatformRecommendedService.h"

namespace tidewheel::moxui {
namespace {

void openAppsClickedIn(toolkit::Component* list) {
    list->addEventListener(RecommendedEvent::RECOMMENDED_CLICK, list, [](const RecommendedEvent& event) {
        const auto launcher = getApplicationLauncher();
        if (launcher && event.recommended())
            launcher->openAppUrl(event.recommended()->applicationKey());
    });
}

}  // namespace

RecommendedList::RecommendedList() {
    openAppsClickedIn(this);
}

RecommendedDataContainer::RecommendedDataContainer() {
    openAppsClickedIn(this);
}

}  // namespace tidewheel::moxui
