/*
 * Runs the synch manager against a scripted gateway and checks what comes out on the bus and on
 * the stage. The tests that call start() script a family, launch, drain the pending work and then
 * clear both the event recorder and the gateway's call log, so their counts begin at zero. Each
 * then changes the gateway's condition, triggers a synch and drains the work again before looking.
 */
#include "family/moxui/parent/manager/SynchManager.h"
#include "core/io/TextBundles.h"
#include "core/system/NativeApplication.h"
#include "family/moxui/parent/navigation/ScreenName.h"
#include "support/core/StandIns.h"
#include "support/family/MoxUiTest.h"
#include "toolkit/Application.h"

namespace tidewheel::moxui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SynchManaging : public ScriptedMoxUiTest {
protected:
    void start(const QStringList& names) {
        scriptFamily(names);
        launch();
        finishWork();
        heard.clear();
        gateway.forgetCalls();
    }

    void openParentsCentre() {
        bus()->dispatchEvent(UiNavigationEvent(UiNavigationEvent::POPUP_SHOWED, ScreenName::PARENT_CENTER_SCREEN));
        finishWork();
    }

    // Listens from the fixture's construction, so it also hears the launch. It also comes before
    // listeners that a test adds later.
    EventRecorder heard{bus(), {"profileGetAllRefreshData", "refreshData", "showPopup"}};
};

TEST_F(SynchManaging, OnlineOrNotTheChildrenAreAnnouncedOnceAndThenTheData) {
    start({"Ada"});
    for (const auto condition : {Condition::Down, Condition::Up}) {
        gateway.setCondition(condition);
        // Without this the second pass would find the types of both passes and fail.
        heard.clear();
        getSynchManager()->synch();
        // Has to be asked before finishWork(), while the synch is still pending.
        EXPECT_TRUE(getSynchManager()->isBusy());
        finishWork();
        EXPECT_THAT(heard.types(), ElementsAre("profileGetAllRefreshData", "refreshData"));
    }
}

TEST_F(SynchManaging, TheCentreRefreshesRecommendationsAtMostEveryFourMinutesOnline) {
    start({"Ada"});
    gateway.setCondition(Condition::Down);
    openParentsCentre();
    // An opening while offline leaves no date behind, so it does not hold back the online one that
    // follows.
    EXPECT_FALSE(getSynchManager()->dateOfLastSynch());

    gateway.setCondition(Condition::Up);
    openParentsCentre();
    // Counts are running totals here, as the recorder is not cleared between openings.
    EXPECT_EQ(heard.count("refreshData"), 2);
    advance(SynchManager::SYNCH_RECOMMENDED_TIME - 1000);
    openParentsCentre();
    EXPECT_EQ(heard.count("refreshData"), 2);
    // 1000 short of the limit plus 2000 is 1000 past it, so the third refresh is due.
    advance(2000);
    openParentsCentre();
    EXPECT_EQ(heard.count("refreshData"), 3);
}

TEST_F(SynchManaging, GoingToTheBackgroundPushesAChildsPlaySilently) {
    start({"Ada"});
    // The push needs a successful answer, or the round would remain as offline data.
    gateway.answer("progression.sync");
    playRound(1, 1, 1);
    NativeApplication::instance().setActive(false);
    finishWork();
    EXPECT_EQ(gateway.calls("progression.sync").size(), 1);
    EXPECT_FALSE(context()->hasOfflineData());
    EXPECT_THAT(heard.types(), IsEmpty());
}

class SynchBanners : public SynchManaging, public testing::WithParamInterface<std::tuple<bool, QString>> {};

TEST_P(SynchBanners, TheBusyOneBlocksInputAndTheOfflineNoticeShowsOnceUntilClosed) {
    const auto [onPhone, locale] = GetParam();
    if (onPhone)
        usePhone();
    TextBundles::setLocaleChain({locale});
    const QString variant = (onPhone ? "-phone-" : "-tablet-") + locale;
    install<UrlOpener, FakeUrlOpener>()->installedSchemes = {"ollomotherus"};
    stage().addChild(&toolkit::TopLevel::instance());
    start({"Ada"});
    EXPECT_THAT(texts(), IsEmpty());

    getSynchManager()->busy();
    // Asked for twice, yet a single label is expected below.
    getSynchManager()->busy();
    frames();
    shot("busy" + variant);
    EXPECT_THAT(texts(), ElementsAre(parentText("app_busy_indicator_label")));
    EXPECT_TRUE(toolkit::TopLevel::instance().isInputBlocked());

    gateway.setCondition(Condition::Down);
    getSynchManager()->synch();
    finishWork();
    // A second announcement while the notice is up must not stack another; one tap on the close
    // button then leaves the stage empty.
    bus()->dispatchEvent(MoxUiDataEvent(MoxUiDataEvent::PROFILE_GET_ALL_REFRESH_DATA_EVENT));
    frames();
    shot("offline" + variant);
    EXPECT_THAT(texts(), ElementsAre(parentText("notification_offline_reward")));
    tap("notificationCloseBtn");
    EXPECT_THAT(texts(), IsEmpty());
}

// Two runs rather than four: the tablet in English and the phone in French.
INSTANTIATE_TEST_SUITE_P(Devices, SynchBanners, testing::Values(std::tuple(false, "en_US"), std::tuple(true, "fr_FR")));

TEST_F(SynchManaging, WithSeveralChildrenTheParentIsAskedWhoseTheGuestsPlayIs) {
    // Only the request matters here, not the screen.
    bus()->addEventListener("showPopup", owner(), [](const Event& event) { event.stopImmediatePropagation(); });
    // No family is scripted yet, so the round below is played as the guest and is waiting when the
    // parent signs in.
    launch();
    playRound(1, 1, 1);
    scriptFamily({"Ada", "Ben"});
    accounts()->authenticate("parent@example.org", "secret");
    finishWork();
    EXPECT_EQ(heard.count("showPopup"), 1);
    EXPECT_EQ(heard.at<UiNavigationEvent>(int(heard.types().indexOf("showPopup"))).screenName(), "synchScreen");
    // The question is still unanswered, so the guest's request has to stay in the cache.
    EXPECT_EQ(context()->cacheManager()->guestRequests().size(), 1u);
}

}  // namespace
}  // namespace tidewheel::moxui
