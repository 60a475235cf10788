/*
 * Opens the parent centre and checks what it shows, what it sends to the gateway and which
 * addresses it hands to the outside. CenterTest adds shared steps to either base fixture:
 * TabletCenter works on scripted gateway answers, Center on a LocalGateway, for phone and tablet
 * in two languages. Scripts, device and locale are set before launch(), so start-up already runs
 * with them. press() and openCenter() end in pause(), so the checks after them see a settled
 * screen.
 */
#include "appbase/moxcommon/manager/IAdvertiserManager.h"
#include "core/core/Json.h"
#include "core/io/Files.h"
#include "family/moxui/config/MoxUiConfig.h"
#include "family/moxui/parent/component/GameInfoImage.h"
#include "family/moxui/parent/component/ProgressBars.h"
#include "family/moxui/parent/manager/SynchManager.h"
#include "family/moxui/parent/model/AvatarModel.h"
#include "family/moxui/parent/model/ProgressionModel.h"
#include "family/moxui/parent/navigation/ScreenName.h"
#include "family/moxui/parent/overlay/MoxUiToggleComponent.h"
#include "support/core/LocalGateway.h"
#include "support/core/StandIns.h"
#include "support/family/MoxUiTest.h"
#include "toolkit/PopUpManager.h"
#include "toolkit/controls/HtmlView.h"

namespace tidewheel::moxui {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Neither override calls the base class, so a call leaves nothing but an entry such as "show
// parent", in the order of the calls.
class RecordingAdvertiser : public moxcommon::DefaultAdvertiserManager {
public:
    void show(const QString& location) override { calls << "show " + location; }
    void hide(const QString& location) override { calls << "hide " + location; }

    QStringList calls;
};

template <class Base>
class CenterTest : public Base {
protected:
    // Two frames start what the last input asked for, finishWork() lets pending answers arrive,
    // and only then does the clock move on by 700 ms. With the clock moved first, an animation
    // begun by an answer would still be running at the checks.
    void pause() {
        this->frames(2);
        this->finishWork();
        this->advance(700);
    }
    void openCenter() {
        moxUi().showPopup(ScreenName::PARENT_CENTER_SCREEN);
        pause();
    }
    void press(const QString& name) {
        this->tap(name);
        pause();
    }
    static bool isOpen() { return toolkit::PopUpManager::instance().topmostPopUp() != nullptr; }
    static QString shown(const QString& name) { return Base::find(name).displayText(); }

    // Installed with the fixture, hence before any launch(), so links are recorded in opened
    // instead of starting a browser.
    Ref<FakeUrlOpener> opener = install<UrlOpener, FakeUrlOpener>();
};

using TabletCenter = CenterTest<ScriptedMoxUiTest>;

TEST_F(TabletCenter, OnceDisposedItComesBackWithNewViews) {
    launch();
    openCenter();
    const auto firstView = [] {
        return moxUi().config().parentCenterConfig().getViewNavigators().first()->activeView();
    };
    // Taken before the disposal and held in a Ref, so the old view can still be compared with the
    // one shown afterwards.
    const Ref<toolkit::View> destroyed = firstView();
    moxUi().disposeMoxUi();
    openCenter();
    const Ref<toolkit::View> shownNow = firstView();
    ASSERT_TRUE(shownNow && shownNow->stage());
    EXPECT_NE(shownNow, destroyed);
}

TEST_F(TabletCenter, TheTableShowsEachChildsOwnFigures) {
    scriptFamily({"Ada", "Ben"});
    // One success in four attempts is the 25% expected below in the age group column of level 1.
    // The other levels get no such row and show dashes there.
    const Value row = Value::record({{"element_id", 16}, {"grade_id", 1}, {"nb_success", 1}, {"nb_attempts", 4}});
    gateway.answer("progression.getCrossProgressionForProfile",
                   Value::record({{"cross_profile_progressions", Value::list({row})}}));
    launch();
    finishWork();
    profiles()->currentProfile()->setBirthdayDate(QDate(2021, 4, 3).startOfDay());
    // Level 1 gets one failed and two successful rounds, level 2 a single success. The bar counts
    // the two different rounds won out of nine, so the failed try does not lower it.
    playRound(1, 1, 1, false);
    playRound(1, 1, 1);
    playRound(1, 1, 2);
    playRound(1, 2, 1);
    bus()->dispatchEvent(MoxUiDataEvent(MoxUiDataEvent::REFRESH_DATA_EVENT));
    openCenter();
    EXPECT_DOUBLE_EQ(find<LevelProgressBar>("progressBar1_1").progress(), 2.0 / 9);

    press("btnDetailedProgress");
    const auto figures = [](const QString& row) {
        return shown("attempt" + row) + '|' + shown("rate" + row) + '|' + shown("ageGrp" + row);
    };
    // Two successes in three attempts are 66.67%, which is cut to 66% and not rounded up.
    EXPECT_EQ(figures("Level1"), "3|66%|25%");
    bus()->dispatchEvent(MoxUiDataEvent(MoxUiDataEvent::REFRESH_DATA_EVENT));
    pause();
    EXPECT_EQ(shown("ageGrpLevel1"), "25%");
    EXPECT_EQ(figures("Level2"), "1|100%|- -");
    EXPECT_EQ(figures("Level3"), "- -|- -|- -");
    // The overall rate is the mean of the level rates, (66.67 + 100) / 2 = 83%, and not three
    // successes in four attempts, which would be 75%. Level 3 has no attempts and stays out of the
    // mean.
    EXPECT_EQ(figures("Overall"), "4|83%|25%");
    // find() throws when nothing on screen has the name, so this proves absence: the current child
    // was given a birthday above.
    EXPECT_ANY_THROW(find("birthdayOverlay"));

    press("profileCalloutButton");
    press("profile2");
    EXPECT_EQ(figures("Level1"), "- -|- -|- -");
    // The second child has no birthday yet. The first btnDone has no date to send, so no request
    // goes out; the second, after the chooser was used, sends one, and its refusal must leave the
    // profile unchanged.
    gateway.refuse("profile.edit", "UnknownException");
    press("btnDone");
    EXPECT_THAT(gateway.calls("profile.edit"), IsEmpty());
    press("dateChooser");
    press("btnDone");
    EXPECT_EQ(gateway.calls("profile.edit").size(), 1);
    EXPECT_FALSE(profiles()->currentProfile()->birthdayDate()) << "a birthday that was refused must not look saved";
}

TEST_F(TabletCenter, ItOpensAgainOnTheOverviewWithTheAboutPageIntact) {
    scriptFamily({"Ada"});
    launch();
    openCenter();
    press("btnDetailedProgress");
    for (int visit = 0; visit < 2; ++visit) {
        press("infoView");
        press("trackingView");
        press("infoView");
        EXPECT_THAT(find<GameInfoImagePhone>("gameInfoPage").source().toStdString(),
                    testing::EndsWith("game_info.png"));
        key(Qt::Key_Back);
        openCenter();
        EXPECT_NO_THROW(find("btnDetailedProgress"));
    }
}

TEST_F(TabletCenter, TheAboutPageSendsItsLinksElsewhere) {
    configure("store", "apple");
    launch();
    openCenter();
    press("infoView");
    auto& page = find<toolkit::HtmlView>("gameInfoPage");
    // The page is shown from a file on disk. Its path is read now because the page is closed by
    // the time the file's removal is checked.
    const QString copy = Files::localPath(page.location());
    EXPECT_TRUE(page.displayText().contains("Photo Album"));
    shot("center-web-page");

    using toolkit::LocationEvent;
    // dispatchEvent() gives false once a listener has cancelled the event, so the page stays where
    // it is while the address goes to the opener.
    EXPECT_FALSE(page.dispatchEvent(LocationEvent(LocationEvent::LOCATION_CHANGING, "https://example.org/")));
    EXPECT_THAT(opener->opened, ElementsAre("https://example.org/"));
    ASSERT_TRUE(QFile::exists(copy));
    key(Qt::Key_Back);
    EXPECT_FALSE(QFile::exists(copy));
}

// On both devices and in both languages, against the real gateway. Set TIDEWHEEL_SHOTS to look at the pages.
class Center : public CenterTest<MoxUiTest>, public testing::WithParamInterface<std::tuple<bool, const char*>> {
protected:
    Center() {
        if (isPhone())
            usePhone();
        TextBundles::setLocaleChain({std::get<1>(GetParam())});
        launch(_gateway.address());
        pause();
        key(Qt::Key_Back);  // A guest may have been invited to register.
    }

    static bool isPhone() { return std::get<0>(GetParam()); }
    static void look(const QString& name) {
        shot(QString("center-%1-%2-%3").arg(name, isPhone() ? "phone" : "tablet", TextBundles::locale()));
        // Bundle keys are written with underscores, so an underscore on screen points to a key
        // shown in place of its text.
        EXPECT_THAT(texts().filter("_"), IsEmpty());
        // What the platform names in English is shown in the parent's language.
        for (const QString& english : TextBundles::keys("fr_FR", PLATFORM_BUNDLE)) {
            // Words that read the same in both languages are skipped, as their English form is
            // then right on screen too.
            if (platformText(english) != english) {
                EXPECT_THAT(texts(), Not(Contains(english))) << name.toStdString();
            }
        }
    }

private:
    LocalGateway _gateway;
};

TEST_P(Center, HoweverItClosesTheOverlayReturnsAndTheAdvertEndsOnce) {
    const auto advertiser = make<RecordingAdvertiser>();
    MoxCommonContext::inject(ContextObjects::ADVERTISER_MANAGER, advertiser);
    moxUi().toggleComponents(true, {MoxUi::PARENT_CENTER_BTN});
    const auto overlay = as<DisplayObject>(moxUi().getToggleComponent(MoxUi::PARENT_CENTER_BTN));
    const std::function<void()> ways[] = {
        [&] { tap("btnKidsZone"); },
        [&] { key(Qt::Key_Back); },
        [&] { bus()->dispatchEvent(GameInvokeEvent(GameInvokeEvent::LAUNCH_GAME)); },
    };
    for (const auto& close : ways) {
        openCenter();
        EXPECT_EQ(overlay->stage(), nullptr);
        // No pause() follows, so closing must not depend on the 700 ms it would grant.
        close();
        EXPECT_FALSE(isOpen());
        EXPECT_NE(overlay->stage(), nullptr);
        // std::exchange empties the list for the next way of closing, so a repeated "hide parent"
        // would show up as an extra element.
        EXPECT_THAT(std::exchange(advertiser->calls, {}), ElementsAre("show parent", "hide parent"));
    }
}

TEST_P(Center, AGuestIsInvitedAndAParentSeesTheProgress) {
    openCenter();
    if (isPhone()) {
        look("menu");
        press("menuTracking");
    }
    look("guest");
    EXPECT_NO_THROW(find("guestButton"));
    key(Qt::Key_Back);

    // The account comes before the child and the child before its rounds, with finishWork() in
    // between so that each answer has arrived when the next step builds on it.
    accounts()->create("parent@example.org", "secret1");
    finishWork();
    profiles()->create("Charlotte", getAvatarModel()->avatarList()[4]);
    finishWork();
    for (int round = 1; round <= 6; ++round)
        playRound(2, 1, round);
    getSynchManager()->synch();
    finishWork();
    openCenter();
    look("progress");
    // French has a no-break space before the colon; an ordinary space would not compare equal.
    EXPECT_EQ(shown("progressTitle"), TextBundles::locale() == "fr_FR" ? "Progrès\u00A0: Langage et Sciences"
                                                                       : "Progress in Language and Science");
    EXPECT_ANY_THROW(find("guestButton"));
    EXPECT_THAT(texts(), Contains("Charlotte"));
    EXPECT_DOUBLE_EQ(find<LevelProgressBar>("progressBar2_1").progress(), 6.0 / 9);
    if (isPhone())
        return;

    tap(areaOf(find<toolkit::Component>("recommendedList")).topLeft() + QPointF(40, 40));
    pause();
    EXPECT_EQ(opener->opened.size(), 1);
    press("btnDetailedProgress");
    look("detail");
}

TEST_P(Center, AboutShareAndHelpLeadOut) {
    openCenter();
    press("btnHelp");
    press(isPhone() ? "menuInfo" : "infoView");
    look("about");
    EXPECT_EQ(shown("lblVersion"), "Version: 1");
    // On the phone the share button is reached from the menu, so the about page has to be left
    // first.
    if (isPhone())
        press("btnBack");
    press(isPhone() ? "btnShare" : "socialCalloutBtn");
    look("share");
    for (const char* button : {"btnFacebookPage", "btnFacebookShare", "btnTwitterPage", "btnTwitterShare"})
        press(button);

    // value(0) yields an empty string for an empty list, so a help button that opens nothing fails
    // here without reading out of range. The set drops duplicates: help and the four social
    // buttons must give five different addresses.
    EXPECT_TRUE(opener->opened.value(0).endsWith("/support"));
    EXPECT_EQ(QSet<QString>(opener->opened.begin(), opener->opened.end()).size(), 5);
}

INSTANTIATE_TEST_SUITE_P(Parents, Center, testing::Combine(testing::Bool(), testing::Values("en_US", "fr_FR")));

TEST(PlatformNames, EveryGameSkillAndCategoryOfTheCatalogueHasAFrenchName) {
    const Value answers = parseJson(*Files::read(Files::applicationPath("catalogue/answers.json")))["answers"];
    QStringList names;
    for (const Value& game : answers["recommendation.default"]["recommendations"].items())
        names << game["element_title"].toText();
    for (const Value& game : answers["element.skill"]["skills"].items()) {
        for (const Value& skill : game["skills"].items())
            names << skill["title"].toText() << skill["_skill_category"]["title"].toText();
    }
    // With hardly any names collected, the loop below would pass without having tested much.
    ASSERT_GT(names.size(), 10);
    // French stands alone in the chain, so no other language can step in for a name it lacks.
    TextBundles::setLocaleChain({"fr_FR"});
    for (const QString& name : names)
        EXPECT_TRUE(TextBundles::find(PLATFORM_BUNDLE, name)) << name.toStdString();
}

}  // namespace
}  // namespace tidewheel::moxui
