/*
 * Builds the phone's menu out of entries that carry the view they lead to, so choosing one needs
 * no lookup: the list reports a change, and onEntryChosen() pushes the factory held by the
 * selected item. Beside the list stands a column with the app link, the share button and help.
 * Closing is handed to the enclosing phone screen.
 */
#include "family/moxui/parent/center/view/phone/ParentCenterMenuView.h"

#include "family/moxui/MoxUi.h"
#include "family/moxui/config/MoxUiConfig.h"
#include "family/moxui/parent/account/ManageAccountView.h"
#include "family/moxui/parent/account/ManageProfileView.h"
#include "family/moxui/parent/center/CenterParts.h"
#include "family/moxui/parent/center/ParentCenterScreens.h"
#include "family/moxui/parent/center/view/GameInfoViews.h"
#include "family/moxui/parent/center/view/phone/SocialShareView.h"
#include "family/moxui/parent/utils/GlobalResources.h"

namespace tidewheel::moxui {
namespace {

using namespace toolkit;

// The list treats it as an ordinary label item; onEntryChosen() casts the selected item back to
// reach the view.
struct MenuEntry : LabelItem {
    MenuEntry(QString name, QString label, QString icon, ViewFactory view)
        : LabelItem(std::move(label), std::move(icon), std::move(name)), view(std::move(view)) {}

    ViewFactory view;
};

Items menuEntries() {
    Items entries{
        make<MenuEntry>("menuInfo", parentText("game_info_tab"), GlobalResources::INFO_ICON_PHONE,
                        viewOf<GameInfoViewPhone>()),
        make<MenuEntry>("menuProfiles", parentText("account_settings_profile"), GlobalResources::PROFILE_ICON_PHONE,
                        viewOf<ManageProfileView>()),
        make<MenuEntry>("menuAccount", parentText("account_settings_account"), GlobalResources::ACCOUNT_ICON_PHONE,
                        viewOf<ManageAccountView>()),
    };
    // Tracking comes from the configuration, with its own label, icon and first view. Where none
    // is configured the menu has just the three entries above; otherwise tracking goes in front of
    // them.
    if (const auto tab = moxUi().config().parentCenterConfig().getView(ParentCenterConfig::TRACKING_VIEW))
        entries.prepend(make<MenuEntry>("menuTracking", tab->label, tab->icon, tab->firstView));
    return entries;
}

}  // namespace

void ParentCenterMenuView::createChildren() {
    SleepableView::createChildren();
    const auto header = ui::row({
        ui::image(GlobalResources::PARENT_CENTER).size(76, 76),
        ui::label(parentText("home_screen_parent_desc")).style("heading").fillWidth(),
        kidsZoneButton().onClick(this, &ParentCenterMenuView::closeCenter),
    });
    // A spacer takes the place of the app link when the application was opened from the mother
    // app. Its explicit type gives both branches of the conditional a common one.
    const auto side = ui::column({
        moxUi().fromMotherApp() ? Ref<Component>(ui::spacer()) : hubAppLink(160).style("card").fillHeight(),
        ui::row({ui::image(GlobalResources::FACEBOOK_ICON).size(56, 56),
                 ui::image(GlobalResources::TWITTER_ICON).size(56, 56)})
            .justify(Align::Center),
        ui::button(parentText("social_share"))
            .name("btnShare")
            .style("share")
            .onClick(this, [this] { navigator()->pushView(viewOf<SocialShareView>()); }),
        helpButton(),
    });
    const auto list =
        ui::create<toolkit::List>().as(_menuList).on(Event::CHANGE, this, &ParentCenterMenuView::onEntryChosen);
    list->setItemRenderer<ParentCenterMenuItemRenderer>();
    list->setItems(menuEntries());
    setContent(
        ui::column({
                       header.style("header"),
                       ui::row({list.fillWidth(), side.width(300)}).style("page").align(Align::Stretch).fillHeight(),
                   })
            .gap(0));
}

// The selection may be empty, since onActivate() sets the index to -1; the test keeps such a
// change from pushing a view.
void ParentCenterMenuView::onEntryChosen() {
    if (const Ref<MenuEntry> entry = as<MenuEntry>(_menuList->selectedItem()))
        navigator()->pushView(entry->view);
}

// The view can't close the centre by itself, so it looks for the screen around it and does nothing
// when it is not inside one.
void ParentCenterMenuView::closeCenter() {
    if (auto* center = ancestor<ParentCenterScreenPhone>())
        center->closeParentCenter();
}

// The spacer and the arrow are added after whatever the base constructor has put in the row, which
// leaves the arrow at the far end.
ParentCenterMenuItemRenderer::ParentCenterMenuItemRenderer() {
    setStyleName("menuSettings");
    setPercentHeight(100);
    addElement(ui::spacer());
    addElement(ui::image(GlobalResources::NEXT_ICON).size(48, 48));
}

}  // namespace tidewheel::moxui
