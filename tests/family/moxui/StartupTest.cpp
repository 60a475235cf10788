/*
 * Checks which account and which child the start-up ends with when the gateway answers, refuses,
 * garbles or stalls. A test first prepares what the start-up will find, such as the gateway's
 * condition, the kind of device or entries in the platform's store, and launches only then.
 * Afterwards it compares the recorded events, the gateway's calls and the state of the session.
 * The fixtures build on one another, from the guest's expected state to a stored parent with two
 * children.
 */
#include "appbase/moxcommon/manager/IAdvertiserManager.h"
#include "core/core/Json.h"
#include "core/io/LocalStore.h"
#include "family/ane/ExtensionIds.h"
#include "family/moxui/parent/manager/TrackingManagers.h"
#include "support/core/StandIns.h"
#include "support/family/MoxUiTest.h"

namespace tidewheel::moxui {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Condition = ScriptedGateway::Condition;

class Startup : public ScriptedMoxUiTest {
protected:
    // The guest is an account that is signed in, not the lack of one, so authenticated() and
    // isGuest() hold together. The guest's profile takes slot 1 like a first child.
    void expectGuest() {
        EXPECT_TRUE(accounts()->authenticated());
        EXPECT_TRUE(accounts()->isGuest());
        EXPECT_THAT(children(), ElementsAre("guest"));
        EXPECT_EQ(profiles()->currentProfile(), profiles()->getProfileByIndex(1));
        EXPECT_TRUE(session()->profileToken()->isGuest());
        EXPECT_THAT(takeMessages(), IsEmpty());
    }

    // Its calls come one after another, but a gateway that keeps them all waiting costs only the probe's time-out.
    void launchThroughStall() {
        gateway.setCondition(Condition::Stalled);
        // The base class is named because this method hides the one it calls. Half a second is
        // allowed on top of the probe's time-out.
        EXPECT_LE(MoxUiTest::launchThroughStall(gateway.address()),
                  platform::sdk::SDKOnlineManager::TIME_OUT_DELAY + 500);
        EXPECT_TRUE(session()->isOffline());
    }

    // The platform's store, as an earlier run has left it.
    static Ref<LocalStore> store() { return LocalStore::open("7d9960355de253f9650c98dce64e0b59"); }
};

class StartupWithGateway : public Startup, public testing::WithParamInterface<Condition> {};

TEST_P(StartupWithGateway, AFirstStartEndsWithTheGuestWhoCanPlay) {
    gateway.setCondition(GetParam());
    // Has to exist before the launch, since these events are sent during it.
    const EventRecorder heard(
        bus(), {"initialized", "accountAuthenticated", "profileSwitch", "refreshData", "startupComplete"});
    launch();
    EXPECT_THAT(heard.types(),
                ElementsAre("initialized", "accountAuthenticated", "profileSwitch", "refreshData", "startupComplete"));
    EXPECT_TRUE(moxUi().accountStartupCompleted());
    EXPECT_EQ(session()->marketKey(), "7392051846");
    expectGuest();

    playRound(1, 1, 1);
    // The guest's round waits in the cache in each of the conditions, also when the gateway is up.
    EXPECT_EQ(context()->cacheManager()->guestRequests().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(RefusingOrBroken, StartupWithGateway,
                         testing::Values(Condition::Up, Condition::Down, Condition::Unavailable, Condition::Garbled));

// As a parent's earlier run has left the store.
class ResumedStartup : public StartupWithGateway {
protected:
    // Runs before the body of the test, so the launch there finds these entries. A key consists of
    // the operation, an arrow and the parameters, each followed by a bar, and has to match to the
    // letter what the platform asks for.
    ResumedStartup() {
        const Value signIn = parseJson(R"({"access_token": "parent-token", "account": {"email": "a@example.org"}})");
        store()->set("account.getLastLoggedAccount =>", signIn);
        store()->set("account.register => 7d9960355de253f9650c98dce64e0b59 | parent-token |", signIn);
        // Only Ben has a last_login, which makes him the child to resume although Ada stands
        // first.
        store()->set("profile.getAll => parent-token |", parseJson(R"({"profiles": [
            {"id": 1, "name": "Ada", "access_token": "token-of-1"},
            {"id": 2, "name": "Ben", "access_token": "token-of-2", "last_login": "2020-03-01 10:00:00"}]})"));
    }

    void expectBen() {
        EXPECT_FALSE(accounts()->isGuest());
        EXPECT_EQ(profiles()->currentProfile()->name(), "Ben");
        EXPECT_EQ(session()->profileToken()->token(), "token-of-2");
        EXPECT_THAT(takeMessages(), IsEmpty());
    }
};

TEST_P(ResumedStartup, AParentAndTheChildWhoPlayedLastAreResumedFromTheStore) {
    gateway.setCondition(GetParam());
    launch();
    expectBen();
}

INSTANTIATE_TEST_SUITE_P(Broken, ResumedStartup,
                         testing::Values(Condition::Down, Condition::Unavailable, Condition::Garbled));

// A plain TEST_F on a parameterised fixture, so GetParam() must not be called here. Unlike a
// gateway that is down, a refusal outweighs the store: the same entries that resume Ben elsewhere
// lead to the guest.
TEST_F(ResumedStartup, ATokenThatTheGatewayRefusesFallsToTheGuest) {
    gateway.refuse("account.register", "InvalidTokenCredentialException");
    launch();
    EXPECT_TRUE(accounts()->isGuest());
    EXPECT_THAT(children(), ElementsAre("guest"));
    EXPECT_TRUE(session()->accountToken()->isGuest());
}

TEST_F(ResumedStartup, AlsoWhenEveryCallStalls) {
    launchThroughStall();
    expectBen();
}

TEST_F(Startup, ItEndsWithTheGuestWhenEveryCallStalls) {
    launchThroughStall();
    expectGuest();
}

TEST_F(Startup, ItCompletesWithoutAConfigurationFile) {
    MoxUiTest::launch({});
    expectGuest();
    // Without a gateway to ask, the sign-in still has to come to an end, with a single message for
    // the parent.
    accounts()->authenticate("parent@example.org", "secret");
    finishWork();
    EXPECT_EQ(takeMessages().size(), 1);
}

TEST_F(Startup, ABoundAccountIsResumedAfterDeviceAndMarketAndBeforeItsChildren) {
    scriptFamily({"Ada", "Ben"});
    launch();
    QStringList actions = gateway.actions();
    // Keeps the first occurrence of each action, so the list shows the order in which the actions
    // were first called.
    actions.removeDuplicates();
    // Where the version check falls among the others is not at issue here.
    actions.removeAll("application.getVersion");
    EXPECT_THAT(actions.mid(0, 6), ElementsAre("device.register", "market.get", "account.retrieve", "account.register",
                                               "profile.getAll", "profile.authenticate"));
    EXPECT_EQ(accounts()->account()->email(), "parent@example.org");
    EXPECT_EQ(profiles()->currentProfile()->name(), "Ada");
    EXPECT_EQ(session()->profileToken()->token(), "token-of-1");
    // The device's identifier counts as a secret as well as the two tokens.
    for (const auto* secret : {PARENT_TOKEN, "token-of-1", "7d9960355de253f9650c98dce64e0b59"})
        EXPECT_THAT(logged().toStdString(), Not(HasSubstr(secret)));
}

TEST_F(Startup, AnAccountWithoutATokenFallsToTheGuest) {
    store()->set("account.getLastLoggedAccount =>", Value::record({{"email", "parent@example.org"}}));
    const EventRecorder heard(bus(), {"accountStartupComplete"});
    launch();
    // The entry is still there after the launch, so it was the missing token that led to the guest
    // and not a lost entry.
    ASSERT_TRUE(context()->cacheManager()->get("account.getLastLoggedAccount =>").has("email"));
    EXPECT_THAT(gateway.calls("account.authenticate"), IsEmpty());
    EXPECT_GE(heard.count(), 1);
    EXPECT_TRUE(accounts()->isGuest());
    EXPECT_THAT(children(), ElementsAre("guest"));
}

// One start: the device, the gateway and the visit count found in the store, then the invitations
// expected and the count left behind.
struct Visit {
    bool onPhone;
    Condition gateway;
    int stored;
    int prompts;
    int storedAfter;
};

class GuestVisit : public Startup, public testing::WithParamInterface<Visit> {};

TEST_P(GuestVisit, OnlyEverySecondOnlineStartOnATabletInvitesToRegister) {
    const Visit visit = GetParam();
    // The device and the stored count have to be in place before the launch, which is when they
    // are read.
    if (visit.onPhone)
        usePhone();
    gateway.setCondition(visit.gateway);
    // Zero stands for a first start, where the key is missing altogether.
    if (visit.stored > 0)
        store()->set(MoxUi::GUEST_VISITS_KEY, visit.stored);
    const EventRecorder prompts(bus(), {"showPopup"});
    launch();
    EXPECT_EQ(moxUi().isPhone(), visit.onPhone);
    EXPECT_EQ(prompts.count(), visit.prompts);
    EXPECT_EQ(context()->cacheManager()->get(MoxUi::GUEST_VISITS_KEY).toInt(), visit.storedAfter);
}

// On a tablet online, nothing stored gives no invitation and leaves 2, and 2 gives one invitation
// and leaves 3. Offline or on a phone the stored 2 gives none and stays 2, so the invitation is
// not used up.
INSTANTIATE_TEST_SUITE_P(Visits, GuestVisit,
                         testing::Values(Visit{false, Condition::Up, 0, 0, 2}, Visit{false, Condition::Up, 2, 1, 3},
                                         Visit{false, Condition::Down, 2, 0, 2}, Visit{true, Condition::Up, 2, 0, 2}));

TEST_F(Startup, WithoutAnAnalyticsKeyEventsAreOnlyLogged) {
    usePhone();
    launch();
    // The manager exists without a key too, so code that tracks events needs no check of its own.
    EXPECT_TRUE(MoxCommonContext::retreive<moxcommon::IAdvertiserManager>(ContextObjects::ADVERTISER_MANAGER));
    moxcommon::trackEvent(moxcommon::TrackingConst::GAME_MENU_TOUCH_GAME1);
    EXPECT_TRUE(logged().contains("logEvent 'phone#game-menu-touch-game1'"));
}

TEST_F(Startup, WithAnAnalyticsKeyEventsReachTheServiceUnderTheirPrefix) {
    const auto analytics = install<NativeExtensions, FakeExtensions>()->add(ane::ExtensionIds::ANALYTICS);
    configure("flurryApiKey", "analytics-key");
    MoxUiTest::launch(gateway.address().replace("://", "://staging@"));
    EXPECT_THAT(analytics->calls, Contains("startSession(analytics-key)"));
    EXPECT_THAT(analytics->calls, Contains("logEvent(tidewheel#tablet#session-started,)"));
    // The key has to reach the service, as seen above, but not the log.
    EXPECT_FALSE(logged().contains("analytics-key"));
}

}  // namespace
}  // namespace tidewheel::moxui
