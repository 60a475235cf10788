#pragma once

// The first tab: the current child, the progress area, the recommendations, and the way to the hub app.

#include "family/moxui/parent/center/view/SleepableView.h"
#include "family/moxui/parent/component/RecommendedList.h"
#include "family/moxui/parent/overlay/ProfileChoosers.h"

namespace tidewheel::moxui {

class UserTrackingViewTablet : public SleepableView {
public:
    UserTrackingViewTablet() { setDestructionPolicy(Policy::Keep); }

    void init() override;
    void destroy() override;
    void sleep() override;
    void wakeup() override;

protected:
    void createChildren() override;
    void onActivate() override;

private:
    Ref<Component> createRecommendations();
    void showRecommendations();
    Ref<SleepableView> progressView() const { return as<SleepableView>(_progressViewNavigator->activeView()); }

    Ref<ProfileCalloutButton> _profileCalloutButton;
    Ref<toolkit::ViewNavigator> _progressViewNavigator;
    Ref<toolkit::Label> _lastUpdate;
    Ref<toolkit::Label> _nothingRecommended;
    // Activities for a child; the family's apps for a guest.
    Ref<RecommendedList> _activities;
    Ref<RecommendedDataContainer> _applications;
    bool _isSetUp = false;
};

}  // namespace tidewheel::moxui
