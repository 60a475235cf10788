/*
 * Holds the tabs of the parents' centre as plain descriptions and turns them into navigators on
 * demand. The descriptions can be replaced or removed by name, while the navigators are built from
 * them once and then kept. A change to the tabs therefore shows only after destroy() has dropped
 * those navigators and getViewNavigators() has run again.
 */
#include "family/moxui/config/ParentCenterConfig.h"

#include "family/moxui/MoxUi.h"
#include "family/moxui/parent/account/AccountSettingsView.h"
#include "family/moxui/parent/center/view/GameInfoViews.h"
#include "family/moxui/parent/center/view/phone/UserTrackingViewPhone.h"
#include "family/moxui/parent/center/view/tablet/UserTrackingViewTablet.h"
#include "family/moxui/parent/utils/GlobalResources.h"
#include "family/moxui/parent/utils/ParentContext.h"

namespace tidewheel::moxui {

using namespace toolkit;

void ParentCenterConfig::createDefaultViewConfig() {
    const bool onTablet = moxUi().isTablet();
    // Labels are looked up here, so a change of locale needs another call.
    _views = {
        {TRACKING_VIEW, 1, parentText("user_tracking_tab"),
         onTablet ? viewOf<UserTrackingViewTablet>() : viewOf<UserTrackingViewPhone>(),
         onTablet ? GlobalResources::TRACKING_ICON : GlobalResources::TRACKING_ICON_PHONE},
        {INFO_VIEW, 2, parentText(moxUi().fromMotherApp() ? "game_info_tab_mother" : "game_info_tab"),
         viewOf<GameInfoViewTablet>(), GlobalResources::INFO_ICON},
        {SETTINGS_VIEW, 3, parentText("account_settings_tab"), viewOf<AccountSettingsView>(),
         GlobalResources::SETTINGS_ICON},
    };
}

// The tab goes to the end of the list, so among tabs of equal index the newest is shown last.
void ParentCenterConfig::addView(ParentCenterViewConfig config) {
    removeView(config.name);
    _views.push_back(std::move(config));
}

// Gives a copy: to alter a tab, change the copy and hand it to addView().
std::optional<ParentCenterViewConfig> ParentCenterConfig::getView(const QString& name) const {
    const auto found = std::ranges::find(_views, name, &ParentCenterViewConfig::name);
    return found == _views.end() ? std::nullopt : std::optional(*found);
}

bool ParentCenterConfig::removeView(const QString& name) {
    return std::erase_if(_views, [&](const auto& view) { return view.name == name; }) > 0;
}

// The reference points into _navigators and is dead after destroy().
const QList<Ref<ViewNavigator>>& ParentCenterConfig::getViewNavigators() {
    if (!_navigators) {
        auto ordered = _views;
        std::ranges::stable_sort(ordered, {}, &ParentCenterViewConfig::index);
        _navigators.emplace();
        for (const auto& view : ordered) {
            _navigators->append(make<ViewNavigator>(view.firstView, view.label, view.icon, view.name));
            _navigators->last()->setEdges(0);
        }
    }
    return *_navigators;
}

}  // namespace tidewheel::moxui
