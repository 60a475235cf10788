/*
 * Drives the family layer against a LocalGateway: accounts and children are created, rounds are
 * played, and both the progress shown and the rounds kept by the gateway are checked. A restart is
 * imitated by a forked process that plays first and leaves its stores behind for the start() in
 * the test's own process. The stalling tests put a relay in between that holds back chosen
 * requests during the start-up. Requests run in the background, so finishWork() or the relay's
 * runUntil() has to come before their outcome is read.
 */
#include "core/io/LocalStore.h"
#include "core/io/TextBundles.h"
#include "family/moxui/parent/manager/SynchManager.h"
#include "family/moxui/parent/model/AvatarModel.h"
#include "family/moxui/parent/model/ProgressionModel.h"
#include "family/moxui/parent/model/RecommendedModel.h"
#include "support/core/LocalGateway.h"
#include "support/family/MoxUiTest.h"

#include <sys/wait.h>
#include <unistd.h>

namespace tidewheel::moxui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto EMAIL = "parent@example.org";
constexpr auto PASSWORD = "first-secret";

class FamilyOnline : public MoxUiTest {
protected:
    void start() {
        launch(gateway.address());
        finishWork();
    }

    // The account comes first because the children are created in the one that is signed in. With
    // no names only the account is registered.
    void registerFamily(const QStringList& names, const QString& email = EMAIL) {
        accounts()->create(email, PASSWORD);
        finishWork();
        for (const QString& name : names)
            addChild(name);
    }

    void addChild(const QString& name) {
        profiles()->create(name, getAvatarModel()->avatarList()[4], QDate(2021, 4, 3).startOfDay());
        finishWork();
    }

    // Slots count from 1: with Ada, Ben and Cleo registered, slot 2 is Ben.
    void switchTo(int slot) {
        profiles()->switchProfile(profiles()->getProfileByIndex(slot));
        finishWork();
    }

    // Ben is neither the first nor the last child registered, so a restart that merely took one
    // end of the list would not pass for a resumed one.
    void letTheSecondOfThreePlay() {
        registerFamily({"Ada", "Ben", "Cleo"});
        // The device's stamp must come after the gateway's, whose clock is the real one.
        advance(3'600'000);
        switchTo(2);
        playRound(3, 1, 1);
    }

    // The family layer lasts as long as its process, so an earlier run needs a process of its own.
    void inAnEarlierRun(const std::function<void()>& run) {
        // Call this before start(): the family layer must not exist yet in the process that is
        // forked.
        const pid_t child = fork();
        if (child == 0) {
            EXPECT_NO_THROW(start(); run());
            // Since _exit() runs no clean-up, stores that still wait to be written have to be
            // written now, or the next start() would miss the latest play.
            LocalStore::writePending();
            // Failed expectations in the child are unknown to the parent process, so the exit code
            // carries them over. _exit() also skips the destructors, which keeps the child from
            // tearing down the fixture it shares with its parent, the gateway included.
            _exit(HasFailure() ? 1 : 0);
        }
        // Starts as a failure, so that a waitpid() that fails is not taken for a clean exit. A
        // child killed by a signal leaves a status other than 0 as well.
        int status = -1;
        waitpid(child, &status, 0);
        ASSERT_EQ(status, 0);
    }

    // Who is shown as playing; it fails the test when play would be saved under somebody else.
    static QString player() {
        const auto child = profiles()->currentProfile();
        EXPECT_EQ(session()->profileToken()->token(), child->accessToken());
        return child->isGuest() ? "guest" : child->name();
    }

    static int attemptsShown(int game) {
        getProgressionModel()->calculateDetailedProgress();
        return getProgressionModel()->getElementProgressionFromIndex(game)->nbAttempts();
    }

    // Asks the gateway directly instead of the game's models, so that it counts what has really
    // arrived: two rounds played give 2.
    int roundsOnTheGateway(const OlloProfile& child) {
        const Value request =
            Value::record({{"access_token", session()->accountToken()->token()}, {"profile_id", child.profileId()}});
        return gateway.call("progression.getForProfile", request)["data"]["progressions"].size();
    }

    LocalGateway gateway;
};

TEST_F(FamilyOnline, TheGuestsPlayGoesToTheFirstChildAndShowsWithAgeGroupAndRecommendations) {
    start();
    playRound(1, 1, 1);
    playRound(1, 1, 2, false);
    const EventRecorder heard(bus(), {"accountCreateCompleted", "profileCreateCompleted", "showPopup"});
    registerFamily({"Ada"});

    // showPopup is recorded only to prove its absence.
    EXPECT_THAT(heard.types(), ElementsAre("accountCreateCompleted", "profileCreateCompleted"));
    EXPECT_TRUE(accounts()->account()->password().isEmpty());
    EXPECT_EQ(player(), "Ada");
    const auto ada = profiles()->currentProfile();
    EXPECT_EQ(ada->avatarKey(), "avatar_pingouin_blond.png");
    EXPECT_EQ(ada->birthdayDate()->date(), QDate(2021, 4, 3));
    EXPECT_FALSE(context()->hasOfflineData());
    EXPECT_EQ(roundsOnTheGateway(*ada), 2);
    EXPECT_EQ(attemptsShown(1), 2);
    // Two attempts are shown, yet the progress is the 1/81 that a single round gives in the next
    // test: the round played with false adds an attempt but no progress.
    EXPECT_DOUBLE_EQ(ada->progress(), 1.0 / 81);
    ASSERT_FALSE(getRecommendedModel()->recommendedElementList().empty());
    EXPECT_FALSE(getRecommendedModel()->recommendedElementList().front()->skill.isEmpty());

    getProgressionModel()->getProfileCrossProgression();
    finishWork();
    // One of the two rounds was played with false, hence half of 100.
    EXPECT_EQ(getProgressionModel()->getElementProgressionFromIndex(1)->averagePercentage(), 50);
    EXPECT_THAT(takeMessages(), IsEmpty());
    EXPECT_FALSE(logged().contains(PASSWORD));
}

TEST_F(FamilyOnline, EachOfUpToFourChildrenHasTheirOwnPlay) {
    start();
    registerFamily({"Ada", "Ben", "Cleo", "Dan", "Eve"});
    EXPECT_THAT(children(), ElementsAre("Ada", "Ben", "Cleo", "Dan"));
    EXPECT_THAT(takeMessages(), ElementsAre(TextBundles::text(PARENT_BUNDLE, "MaxProfileLimitException")));

    // Eve was refused, so Dan, the last child added, is still the current one and gets this round.
    playRound(2, 1, 1);
    switchTo(1);
    EXPECT_EQ(attemptsShown(2), 0);

    // The changes go into a copy, and the profile itself is left alone until update(). Ada is
    // current here, so the expectation below also shows that update() switches to the child it
    // changed.
    const auto edited = profiles()->getProfileByIndex(4)->editableCopy();
    edited->setName("Daniel");
    profiles()->update(edited);
    finishWork();
    EXPECT_EQ(player(), "Daniel");
    EXPECT_EQ(attemptsShown(2), 1);
    EXPECT_DOUBLE_EQ(profiles()->getProfileByIndex(4)->progress(), 1.0 / 81);
    EXPECT_EQ(profiles()->getProfileByIndex(1)->progress(), 0);
}

TEST_F(FamilyOnline, DeletingTheCurrentChildNeverLeavesADeadToken) {
    start();
    registerFamily({"Ada", "Ben"});
    // The first pass deletes Ben, who was added last, and leaves Ada; the second deletes Ada and
    // leaves the guest.
    for (const auto* next : {"Ada", "guest"}) {
        profiles()->deleteProfile(profiles()->currentProfile());
        finishWork();
        EXPECT_THAT(children(), ElementsAre(next));
        EXPECT_EQ(player(), next);
    }
}

TEST_F(FamilyOnline, AnAccountWithoutChildrenPlaysAsTheGuestNotAsThePreviousAccountsChild) {
    start();
    registerFamily({}, "other@example.org");
    registerFamily({"Ada"});
    accounts()->authenticate("other@example.org", PASSWORD);
    finishWork();
    EXPECT_EQ(accounts()->account()->email(), "other@example.org");
    EXPECT_EQ(player(), "guest");

    // Registering an address that has an account signs in.
    const EventRecorder heard(bus(), {"accountCreateCompleted", "accountAuthenticateCompleted"});
    registerFamily({});
    EXPECT_THAT(heard.types(), ElementsAre("accountAuthenticateCompleted"));
    EXPECT_EQ(player(), "Ada");
}

TEST_F(FamilyOnline, OnlyTheRightPasswordPassesTheGateAlsoWhenChecksOverlapOrOffline) {
    start();
    registerFamily({"Ada"});
    EventRecorder heard(bus(), {"accountPasswordValidated", "accountChangePasswordCompleted", "accountAuthenticated"});
    accounts()->changePassword("second-secret");
    finishWork();
    // Both checks start before either is answered, and the password was changed above, so the
    // first is wrong and the second right. One message and one validation must come of each pair.
    const auto checkBoth = [&] {
        accounts()->validatePassword(PASSWORD);
        accounts()->validatePassword("second-secret");
        finishWork();
        EXPECT_EQ(takeMessages().size(), 1);
    };
    checkBoth();
    // From here on the right password has to be recognised without the gateway.
    gateway.stop();
    checkBoth();
    // accountAuthenticated is recorded to show that checking a password does not count as signing
    // in.
    EXPECT_THAT(heard.types(),
                ElementsAre("accountChangePasswordCompleted", "accountPasswordValidated", "accountPasswordValidated"));
}

TEST_F(FamilyOnline, ARestartResumesTheSameChildAndPushesWhatWasPlayed) {
    inAnEarlierRun([this] { letTheSecondOfThreePlay(); });
    start();
    EXPECT_EQ(player(), "Ben");
    EXPECT_EQ(attemptsShown(3), 1);
    EXPECT_EQ(roundsOnTheGateway(*profiles()->currentProfile()), 1);
}

TEST_F(FamilyOnline, ARestartWithoutTheGatewayResumesTheSameChildToo) {
    inAnEarlierRun([this] { letTheSecondOfThreePlay(); });
    // The earlier run needed the gateway for registering, so it stops only now, before the start
    // that has to do without it.
    gateway.stop();
    start();
    EXPECT_FALSE(accounts()->isGuest());
    EXPECT_EQ(player(), "Ben");
    EXPECT_EQ(attemptsShown(3), 1);
    EXPECT_THAT(takeMessages(), IsEmpty());
}

// Which requests a gateway that answers all others keeps waiting, and whether it answers them at last.
struct Stall {
    const char* name;
    std::function<bool(const HttpExchange&)> holds;
    bool answersLate = false;  // 39 seconds after the launch, just within the remoting call's time-out
};

// GoogleTest finds this function by its name and argument type; without it a failing case would be
// shown as raw bytes.
void PrintTo(const Stall& stall, std::ostream* out) {
    *out << stall.name;
}

// The content type is checked first because packet() reads the body as AMF. A packet can carry
// several calls, and one progression.sync among them is enough to hold back the whole exchange.
bool carriesTheRounds(const HttpExchange& exchange) {
    if (exchange.contentType != Amf::CONTENT_TYPE)
        return false;
    const auto calls = exchange.packet().messages;
    return std::ranges::any_of(calls, [](const Amf::Message& call) { return call.target == "progression.sync"; });
}

const Stall STALLS[] = {
    {"EveryRequest", [](const HttpExchange&) { return true; }},
    {"TheProbe", [](const HttpExchange& exchange) { return exchange.method == "GET"; }},
    {"TheRounds", carriesTheRounds},
    {"TheRoundsUntilJustBeforeTheirTimeOut", carriesTheRounds, true},
};

class StallingGateway : public FamilyOnline, public testing::WithParamInterface<Stall> {};

// The names become part of the test names, so they have to be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Holding, StallingGateway, testing::ValuesIn(STALLS),
                         [](const testing::TestParamInfo<Stall>& stall) { return std::string(stall.param.name); });

// The start-up waits for nothing but its own probe: the rounds that wait to be sent go on their way behind the game.
TEST_P(StallingGateway, TheChildPlaysAfterTheProbeAtMostAndEveryRoundArrivesOnce) {
    inAnEarlierRun([this] { letTheSecondOfThreePlay(); });
    GatewayRelay relay(gateway.address());
    bool stalls = true;
    // The flag is captured by reference: clearing it later changes the fate of the requests that
    // follow without replacing this function.
    relay.fate = [&](const HttpExchange& exchange) {
        if (!stalls || !GetParam().holds(exchange))
            return GatewayRelay::Fate::Passed;
        return GetParam().answersLate ? GatewayRelay::Fate::Held : GatewayRelay::Fate::Stalled;
    };
    const double launched = Clock::now();
    beginLaunch(relay.address());
    ASSERT_TRUE(relay.runUntil([] { return moxUi().startupCompleted(); }, 120'000)) << logged().toStdString();
    EXPECT_LE(Clock::now() - launched, platform::sdk::SDKOnlineManager::TIME_OUT_DELAY + 500);
    EXPECT_EQ(player(), "Ben");
    EXPECT_EQ(attemptsShown(3), 1);
    // Played while the earlier round may still be on its way, so that the two are in the queue
    // together.
    playRound(3, 1, 2);

    // Counted from the launch, not from here, so the time spent on the probe is part of the 39
    // seconds.
    ASSERT_TRUE(relay.runUntil([&] { return Clock::now() >= launched + 39'000; }, 40'000));
    // Must be cleared before the release and the new synchronisation, or the requests these cause
    // would be held back again.
    stalls = false;
    relay.release();
    getSynchManager()->synchOfflineData();
    ASSERT_TRUE(relay.runUntil([] { return !context()->hasOfflineData(); }, 60'000)) << logged().toStdString();
    EXPECT_FALSE(session()->isOffline());
    // One round from the earlier run and one from this one. A round sent a second time after the
    // stall must not be counted twice.
    EXPECT_EQ(roundsOnTheGateway(*profiles()->currentProfile()), 2);
    EXPECT_EQ(attemptsShown(3), 2);
    EXPECT_THAT(takeMessages(), IsEmpty());
}

}  // namespace
}  // namespace tidewheel::moxui
