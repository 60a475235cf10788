/*
 * Assembles buttons, images and small groups from the toolkit's builders and returns them for the
 * calling view to place and style further. Buttons with a fixed action get it through acting();
 * helpButton() and the network buttons end in openInBrowser(). kidsZoneButton() and backButton()
 * come without an action, which the caller has to add, as ParentCenterScreenTablet and
 * GameInfoViewPhone do.
 */
#include "family/moxui/parent/center/CenterParts.h"

#include "appbase/moxcommon/cache/FileContentCache.h"
#include "appbase/moxcommon/manager/IMoxApplicationLauncherManager.h"
#include "appbase/moxcommon/manager/ITrackingManager.h"
#include "core/system/UrlOpener.h"
#include "family/moxui/parent/component/ParentControls.h"
#include "family/moxui/parent/manager/SocialNetworkManager.h"
#include "family/moxui/parent/utils/GlobalResources.h"

namespace tidewheel::moxui {
namespace {

using namespace toolkit;

// Names the button itself as the listener's owner, since these free functions have no object of
// their own to give. The lambda holds a copy of the action, so the caller's may go out of scope.
template <class T>
ui::Element<T> acting(const ui::Element<T>& button, const std::function<void()>& action) {
    return button.onClick(static_cast<T*>(button), [action] { action(); });
}

void openInBrowser(const QString& address) {
    // With an empty address, as from a setting without a value, the click does nothing.
    if (!address.isEmpty())
        World::get<UrlOpener>().open(address);
}

Ref<Component> networkButtons(const char* network, const QString& title, const char* icon) {
    // The address is looked up at the click, not while building. Both texts are captured as
    // pointers and have to outlive the button, as string constants do.
    const auto opening = [network](const char* action) {
        return [network, action] { openInBrowser(SocialNetworkManager::getUrl(network, action)); };
    };
    // The title also makes the names: "Facebook" gives btnFacebookPage here and btnFacebookShare
    // below.
    const auto follow = ui::button(parentText("social_follow", {title})).name("btn" + title + "Page").icon(icon);
    const auto share = ui::create<BackgroundButton>(GlobalResources::SHARE_ICON).name("btn" + title + "Share");
    return ui::row({
        acting(follow.style("secondary socialFollow").fillWidth(), opening(SocialNetworkManager::FOLLOW)),
        acting(share.style("socialShare"), opening(SocialNetworkManager::SHARE)),
    });
}

}  // namespace

ButtonElement helpButton() {
    return acting(
        ui::button(parentText("help")).name("btnHelp").icon(GlobalResources::HELP_ICON).style("secondary withIcon"),
        [] { openInBrowser(configText(SDKConfigProperty::SUPPORT_URL)); });
}

ButtonElement kidsZoneButton() {
    return ui::button(parentText("parent_center_kids_zone")).name("btnKidsZone").style("kidsZone");
}

ButtonElement backButton() {
    return ui::button(parentText("back")).name("btnBack").style("back");
}

ui::Element<Group> hubAppLink(double pictureSize) {
    const auto picture = ui::create<BackgroundButton>(parentText("mother_app_icon")).name("btnMotherAppIcon");
    const auto openHubApp = [] {
        // Counted before the other app is asked to open.
        moxcommon::trackEvent(moxcommon::TrackingConst::PC_TOUCH_PLANET_ZAZZ);
        getApplicationLauncher()->openMotherApp();
    };
    return ui::column({
                          acting(picture.style("motherAppBnt").size(pictureSize, pictureSize).centerX(), openHubApp),
                          ui::label(parentText("user_tracking_sidebar_motherAppTitle")).style("strong centered"),
                      })
        .justify(Align::Center);
}

ui::Element<Group> socialButtons() {
    return ui::column({networkButtons(SocialNetworkManager::FACEBOOK, "Facebook", GlobalResources::FACEBOOK_ICON),
                       networkButtons(SocialNetworkManager::TWITTER, "Twitter", GlobalResources::TWITTER_ICON)});
}

ui::Element<Image> cachedImage(double size) {
    return ui::image().size(size, size).with([](Image& image) {
        image.setContentLoader(moxcommon::MoxCacheUtils::fileContentCache());
    });
}

}  // namespace tidewheel::moxui
