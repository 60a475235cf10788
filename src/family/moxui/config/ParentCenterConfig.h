#pragma once

// The tabs of the parents' centre.

#include "toolkit/Navigators.h"

namespace tidewheel::moxui {

struct ParentCenterViewConfig {
    QString name;
    // Tabs are shown in ascending order of this.
    int index = 0;
    QString label;
    toolkit::ViewFactory firstView;
    QString icon;
};

class ParentCenterConfig {
public:
    static constexpr auto TRACKING_VIEW = "trackingView";
    static constexpr auto INFO_VIEW = "infoView";
    static constexpr auto SETTINGS_VIEW = "settingsView";

    // Replaces the tabs with those three, for the present device and locale.
    void createDefaultViewConfig();
    // In place of a tab of the same name. Changes count from the next build of the navigators.
    void addView(ParentCenterViewConfig config);
    std::optional<ParentCenterViewConfig> getView(const QString& name) const;
    bool removeView(const QString& name);

    // One for each tab: built at the first call, and the same until destroy().
    const QList<Ref<toolkit::ViewNavigator>>& getViewNavigators();
    void destroy() { _navigators.reset(); }

    double tabButtonWidth() const { return _tabButtonWidth; }
    void setTabButtonWidth(double width) { _tabButtonWidth = width; }

private:
    std::vector<ParentCenterViewConfig> _views;
    std::optional<QList<Ref<toolkit::ViewNavigator>>> _navigators;
    double _tabButtonWidth = 341;
};

}  // namespace tidewheel::moxui
