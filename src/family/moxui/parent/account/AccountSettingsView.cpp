/*
 * Puts a list and a view navigator side by side under one guest lock, and swaps the navigator's
 * view when a list entry is chosen. init() and destroy() bracket a visit: the first adds the
 * dispatcher listener and selects the first entry, the second removes the listener. destroy(),
 * sleep() and wakeup() are passed on to the view that the navigator shows.
 */
#include "family/moxui/parent/account/AccountSettingsView.h"

#include "appbase/moxcommon/manager/ITrackingManager.h"
#include "family/moxui/parent/account/ManageAccountView.h"
#include "family/moxui/parent/account/ManageProfileView.h"
#include "family/moxui/parent/utils/GlobalResources.h"

namespace tidewheel::moxui {

using namespace toolkit;

namespace {

constexpr int PROFILES_ENTRY = 0;

class SettingsItemRenderer : public LabelRenderer {
public:
    SettingsItemRenderer() { setStyleName("menuSettings"); }
};

}  // namespace

void AccountSettingsView::createChildren() {
    SleepableView::createChildren();
    ui::create<toolkit::List>()
        .as(_entries)
        .name("settingsList")
        .on(Event::CHANGE, this, &AccountSettingsView::onEntryChosen);
    _entries->setItemRenderer<SettingsItemRenderer>();
    // The order matters: onEntryChosen() compares the index with PROFILES_ENTRY, so the profiles
    // have to stay at 0.
    _entries->setItems(Items{
        make<LabelItem>(parentText("account_settings_profile"), GlobalResources::PROFILE_ICON, "menuProfiles"),
        make<LabelItem>(parentText("account_settings_account"), GlobalResources::ACCOUNT_ICON, "menuAccount"),
    });
    ui::create<ViewNavigator>(viewOf<ManageProfileView>()).as(_detail).name("contentViewNavigator");

    const auto panes =
        ui::stack({ui::use(_entries).left(20).top(24).bottom(24).width(190), ui::use(_detail).edges().left(204)});
    _lock = make<GuestLock>(panes, "account_settings_guest_lbl", "guestSettingsBtn");
    setContent(_lock);
}

void AccountSettingsView::init() {
    // onActivate() calls init() too, so it can arrive twice in a visit; a second pass would add
    // the listener and count the view again. destroy() clears the flag.
    if (std::exchange(_isSetUp, true))
        return;
    MoxCommonContext::dispatcher()->addEventListener(AccountEvent::ACCOUNT_AUTHENTICATED, this,
                                                     [this] { _lock->refresh(); });
    // The listener reports later sign-ins, so the present state is read here.
    _lock->refresh();
    _detail->reset();
    _entries->setSelectedIndex(PROFILES_ENTRY);
    moxcommon::trackEvent(moxcommon::TrackingConst::PC_VIEW_MANAGE_PROFILES);
}

void AccountSettingsView::destroy() {
    _isSetUp = false;
    MoxCommonContext::dispatcher()->removeEventListeners(this);
    if (const auto view = detailView())
        view->destroy();
}

void AccountSettingsView::sleep() {
    SleepableView::sleep();
    if (const auto view = detailView())
        view->sleep();
}

void AccountSettingsView::wakeup() {
    SleepableView::wakeup();
    if (const auto view = detailView())
        view->wakeup();
}

void AccountSettingsView::onEntryChosen() {
    clearFocus();
    if (_entries->selectedIndex() < 0)
        return;
    const bool wantsProfiles = _entries->selectedIndex() == PROFILES_ENTRY;
    // A child's form may have been pushed over the cards: [cards, form] is popped to [cards], and
    // then that first view is itself replaced, so nothing is left below the new one.
    _detail->popToFirstView(Transition::None);
    _detail->replaceView(wantsProfiles ? viewOf<ManageProfileView>() : viewOf<ManageAccountView>(), nullptr,
                         Transition::None);
}

}  // namespace tidewheel::moxui
