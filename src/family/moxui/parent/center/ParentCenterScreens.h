#pragma once

// The frames of the parents' centre: three tabs on a tablet, a menu with pushed views on a phone. While one is open
// the overlay is hidden and the parents' advert is asked for; a launched game or a sign-out closes it.

#include "family/moxui/parent/component/ParentControls.h"
#include "family/moxui/parent/popup/ParentPopup.h"

namespace tidewheel::moxcommon {
class IAdvertiserManager;
}

namespace tidewheel::moxui {

// What both frames do around a visit. `Base` is a sleepable container.
template <class Base>
class ParentCenterFrame : public Base {
public:
    virtual void closeParentCenter() = 0;
    void sleep() override;
    void wakeup() override;

protected:
    virtual Ref<toolkit::View> viewOnDisplay() const = 0;

    void beginVisit();
    void endVisit();
    bool isVisiting() const { return _isVisiting; }
    void showAdvert();
    void hideAdvert();

private:
    Ref<moxcommon::IAdvertiserManager> _advertiser;
    bool _isVisiting = false;
};

class ParentCenterScreenTablet : public ParentCenterFrame<component::SleepableGroup>, public virtual IDestroyable {
public:
    ParentCenterScreenTablet();

    void init() override;
    void destroy() override;
    void closeParentCenter() override;

protected:
    void createChildren() override;
    Ref<toolkit::View> viewOnDisplay() const override { return _tabs->activeView(); }

private:
    void setUpTabs();

    Ref<toolkit::Component> _title;
    Ref<ParentCenterTabbedViewNavigator> _tabs = make<ParentCenterTabbedViewNavigator>();
};

// It keeps its stack of views, and so opens again on the one that it showed last.
class ParentCenterScreenPhone : public ParentCenterFrame<ParentPopupPhone> {
public:
    ParentCenterScreenPhone();

    void init() override;
    void destroy() override;
    void closeParentCenter() override;

protected:
    Ref<toolkit::View> viewOnDisplay() const override { return _viewNavigator->activeView(); }

private:
    void onViewRemoved(const toolkit::ViewEvent& event);

    Ref<toolkit::ViewNavigator> _viewNavigator;
};

}  // namespace tidewheel::moxui
