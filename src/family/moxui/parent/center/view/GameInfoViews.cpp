/*
 * Shows the about page of the game: a picture on Android markets, a web page on others.
 * onActivate() calls init() unless the page is already set up; init() clears the old page, then
 * showPicture() or showWebPage() finds the content and show() places it in the area that the
 * tablet or phone class passed in. The web page is loaded from a copy in a folder held by _copy,
 * so destroy() removes the page before it lets go of that folder. Both ways lead to
 * onPageSettled(), even if no page could be shown.
 */
#include "family/moxui/parent/center/view/GameInfoViews.h"

#include "appbase/moxcommon/manager/IMoxApplicationLauncherManager.h"
#include "appbase/moxcommon/manager/ITrackingManager.h"
#include "core/core/Log.h"
#include "core/io/Files.h"
#include "core/system/UrlOpener.h"
#include "family/moxui/MoxUi.h"
#include "family/moxui/parent/center/CenterParts.h"
#include "family/moxui/parent/component/MoxActionBar.h"
#include "family/moxui/parent/config/SDKConfigProperty.h"
#include "family/moxui/parent/utils/GlobalResources.h"
#include "family/moxui/parent/utils/UiGlobalUtils.h"
#include "sdk/context/SDKContext.h"
#include "toolkit/controls/Callout.h"

#include <filesystem>

namespace tidewheel::moxui {
namespace {

using namespace toolkit;
using moxcommon::TrackingConst;

constexpr Logger logger("GameInfoView");
constexpr auto HUB_APP_LINK = "openMother://";

// The tablet's view begins under the frame's header and tabs.
constexpr double TABLET_VIEW_TOP = 136;
// Measured on the screen and moved into the view: 295 - 136 = 159 from the view's top, so the page
// covers 295 to 705 on the screen.
constexpr QRectF TABLET_PAGE_AREA(300, 295 - TABLET_VIEW_TOP, 660, 410);
// Leaves 100 at the top for the action bar and ends at 100 + 668 = 768.
constexpr QRectF PHONE_PAGE_AREA(0, 100, 1024, 668);

// The local file of a path below "locale/": its translation in the locale's own folder, if there is one.
QString translatedFile(const QString& path) {
    // With the locale "fr", "locale/info/page.html" loses its first part and becomes
    // "locale/fr/info/page.html". If that file is missing, or the path starts differently, the
    // path is used as it stands.
    const QString translated = Files::applicationPath("locale/" + TextBundles::locale() + '/' + path.section('/', 1));
    return path.startsWith("locale/") && QFileInfo::exists(translated) ? translated : Files::applicationPath(path);
}

void rateTheGame() {
    moxcommon::trackEvent(TrackingConst::PC_TOUCH_RATE);
    getApplicationLauncher()->openStore(MoxCommonContext::sdkContext()->session()->applicationKey());
}

}  // namespace

// The version label is made here because init() writes to it; createChildren() of each subclass
// gives it its place.
GameInfoView::GameInfoView(const QRectF& pageArea) : _version(ui::label().name("lblVersion")), _pageArea(pageArea) {
    setDestructionPolicy(Policy::Keep);
}

void GameInfoView::onActivate() {
    // The view is kept while out of sight, so a return finds its page and is merely counted.
    if (!_isSetUp)
        init();
    moxcommon::trackEvent(TrackingConst::PC_VIEW_ABOUT);
}

void GameInfoView::init() {
    // Makes a second init() replace the page instead of adding another one over it.
    destroy();
    if (SupportedMarkets::isAndroid(UiGlobalUtils::currentMarket()))
        showPicture();
    else
        showWebPage();
    _version->setText("Version: " + moxUi().appVersion());
    _isSetUp = true;
}

void GameInfoView::destroy() {
    _isSetUp = false;
    removeElement(std::exchange(_page, nullptr));
    _copy.reset();
}

void GameInfoView::show(Component* page) {
    _page = page;
    page->setName("gameInfoPage");
    page->setPosition(_pageArea.topLeft());
    page->setSize(_pageArea.width(), _pageArea.height());
    addElement(page);
}

void GameInfoView::showPicture() {
    // The first file that exists wins, so the alternative name counts when the main one is
    // missing. With neither, no picture is added and the view still settles.
    for (const char* name : {GAME_INFO_IMAGE_FILENAME, ALT_GAME_INFO_IMAGE_FILENAME}) {
        const QString file = translatedFile(configText(SDKConfigProperty::GAME_INFO_HTML_ASSETS_FOLDER) + '/' + name);
        if (QFileInfo::exists(file)) {
            const Ref<GameInfoImagePhone> picture = createPicture();
            picture->setSource(Files::addressOf(file));
            show(picture);
            break;
        }
    }
    onPageSettled();
}

void GameInfoView::showWebPage() {
    const std::optional<QString> address = copyPage();
    if (!address) {
        logger.error("Could not copy the about page");
        onPageSettled();
        return;
    }
    const auto page = ui::create<HtmlView>()
                          .on(LocationEvent::LOCATION_CHANGING, this, &GameInfoView::onLinkFollowed)
                          .on(Event::COMPLETE, this, &GameInfoView::onPageSettled)
                          .on(ErrorEvent::ERROR, this, &GameInfoView::onPageSettled);
    show(page);
    // Starts after the listeners are attached, so that none of its events is missed.
    page->load(*address);
}

std::optional<QString> GameInfoView::copyPage() {
    // emplace() replaces an earlier folder with a new one; if that is not usable, there is no
    // page.
    if (!_copy.emplace().isValid())
        return std::nullopt;
    if (const QString assets = configText(SDKConfigProperty::GAME_INFO_HTML_ASSETS_FOLDER); !assets.isEmpty()) {
        // Taking the error code keeps a failed copy from throwing; the page is then shown without
        // all of its assets.
        std::error_code failure;
        std::filesystem::copy(Files::applicationPath(assets).toStdString(), _copy->filePath("assets").toStdString(),
                              std::filesystem::copy_options::recursive, failure);
        if (failure)
            logger.debug("Could not copy assets folder");
    }
    const QString page = _copy->filePath("gameInfo.html");
    // QFile::copy() refuses to overwrite, so it relies on the folder being new. Unlike the assets,
    // the page itself is required.
    if (!QFile::copy(translatedFile(configText(SDKConfigProperty::GAME_INFO_HTML)), page))
        return std::nullopt;
    return Files::addressOf(page);
}

void GameInfoView::onLinkFollowed(const LocationEvent& event) {
    logger.info("A link of the about page was followed");
    // Keeps the about page in place; the link is opened outside the view instead.
    event.preventDefault();
    if (event.location().contains(HUB_APP_LINK))
        getApplicationLauncher()->openMotherApp();
    else
        World::get<UrlOpener>().open(event.location());
}

GameInfoViewTablet::GameInfoViewTablet() : GameInfoView(TABLET_PAGE_AREA) {}

void GameInfoViewTablet::createChildren() {
    GameInfoView::createChildren();
    const auto social = ui::create<CalloutButton>(parentText("social_share")).name("socialCalloutBtn").style("share");
    social->setCalloutContent(socialButtons());
    // The callout gets its size when it opens. The handler holds a weak reference, because a
    // strong one would have the button own itself through its own listener and never be freed.
    social.on(Event::OPEN, this, [button = Weak<CalloutButton>(social)] {
        ui::use(Ref(button.lock()->callout())).size(380, 113).padding(0);
    });

    const auto side = ui::column({
        ui::image(configText(SDKConfigProperty::GAME_INFO_ICON)).name("imgGameInfo").height(160),
        ui::use(_version).style("note centered"),
        ui::spacer(),
        ui::button(parentText("game_info_rate"))
            .name("btnRate")
            .icon(GlobalResources::STAR_ICON)
            .onClick(this, [] { rateTheGame(); }),
        social,
        helpButton().name("btnInfoHelp"),
    });
    const auto summary = ui::column({
        ui::label(parentText("game_info_title")).style("heading"),
        ui::create<TextArea>(parentText("game_info_summary")).style("gameInfoSummary").height(72),
    });
    // This card ends at 16 + 236 = 252; 16 further on, at 268, the next one starts.
    addElement(side.style("card").left(16).top(16).bottom(16).width(236));
    // The padding puts the text at 268 + 32 = 300, the left edge of TABLET_PAGE_AREA, so the two
    // change together. The top padding is set after the general one, so that 20 replaces 32 there.
    addElement(
        summary.style("card").padding(32).style(Style::PADDING_TOP, 20).gap(8).left(268).right(16).top(16).bottom(16));
}

GameInfoViewPhone::GameInfoViewPhone() : GameInfoView(PHONE_PAGE_AREA) {}

void GameInfoViewPhone::createChildren() {
    GameInfoView::createChildren();
    setStyle(Style::BACKGROUND_COLOR, 0xFFFFFF);
    addElement(make<MoxActionBar>(parentText("game_info_tab"),
                                  backButton().as(_back).enabled(false).onClick(this, &GameInfoViewPhone::goBack),
                                  ui::use(_version).style("note strong onColor")));
}

}  // namespace tidewheel::moxui
