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

    void switchTo(int slot) {
        profiles()->switchProfile(profiles()->getProfileByIndex(slot));
        finishWork();
    }

    void letTheSecondOfThreePlay() {
        registerFamily({"Ada", "Ben", "Cleo"});
        // The device's stamp must come after the gateway's, whose clock is the real one.
        advance(3'600'000);
        switchTo(2);
        playRound(3, 1, 1);
    }

    // The family layer lasts as long as its process, so an earlier run needs a process of its own.
    void inAnEarlierRun(const std::function<void()>& run) {
        const pid_t child = fork();
        if (child == 0) {
            EXPECT_NO_THROW(start(); run());
            LocalStore::writePending();
            _exit(HasFailure() ? 1 : 0);
        }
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

    EXPECT_THAT(heard.types(), ElementsAre("accountCreateCompleted", "profileCreateCompleted"));
    EXPECT_TRUE(accounts()->account()->password().isEmpty());
    EXPECT_EQ(player(), "Ada");
    const auto ada = profiles()->currentProfile();
    EXPECT_EQ(ada->avatarKey(), "avatar_pingouin_blond.png");
    EXPECT_EQ(ada->birthdayDate()->date(), QDate(2021, 4, 3));
    EXPECT_FALSE(context()->hasOfflineData());
    EXPECT_EQ(roundsOnTheGateway(*ada), 2);
    EXPECT_EQ(attemptsShown(1), 2);
    EXPECT_DOUBLE_EQ(ada->progress(), 1.0 / 81);
    ASSERT_FALSE(getRecommendedModel()->recommendedElementList().empty());
    EXPECT_FALSE(getRecommendedModel()->recommendedElementList().front()->skill.isEmpty());

    getProgressionModel()->getProfileCrossProgression();
    finishWork();
    EXPECT_EQ(getProgressionModel()->getElementProgressionFromIndex(1)->averagePercentage(), 50);
    EXPECT_THAT(takeMessages(), IsEmpty());
    EXPECT_FALSE(logged().contains(PASSWORD));
}

TEST_F(FamilyOnline, EachOfUpToFourChildrenHasTheirOwnPlay) {
    start();
    registerFamily({"Ada", "Ben", "Cleo", "Dan", "Eve"});
    EXPECT_THAT(children(), ElementsAre("Ada", "Ben", "Cleo", "Dan"));
    EXPECT_THAT(takeMessages(), ElementsAre(TextBundles::text(PARENT_BUNDLE, "MaxProfileLimitException")));

    playRound(2, 1, 1);
    switchTo(1);
    EXPECT_EQ(attemptsShown(2), 0);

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
    const auto checkBoth = [&] {
        accounts()->validatePassword(PASSWORD);
        accounts()->validatePassword("second-secret");
        finishWork();
        EXPECT_EQ(takeMessages().size(), 1);
    };
    checkBoth();
    gateway.stop();
    checkBoth();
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
    gateway.stop();
    start();
    EXPECT_FALSE(accounts()->isGuest());
    EXPECT_EQ(player(), "Ben");
    EXPECT_EQ(attemptsShown(3), 1);
    EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(FamilyOnline, AStallingGatewayHoldsTheStartUpOnlyForTheProbeAndGetsThePlayWhenItAnswersAgain) {
    inAnEarlierRun([this] { letTheSecondOfThreePlay(); });
    GatewayRelay relay(gateway.address());
    bool stalls = true;
    relay.fate = [&](const HttpExchange&) { return stalls ? GatewayRelay::Fate::Stalled : GatewayRelay::Fate::Passed; };
    // The start-up's probe, and the one before the unsent round is replayed.
    EXPECT_LE(launchThroughStall(relay.address()), 2 * platform::sdk::SDKOnlineManager::TIME_OUT_DELAY + 500);
    EXPECT_EQ(player(), "Ben");
    playRound(3, 1, 2);
    const auto ben = profiles()->currentProfile();
    EXPECT_EQ(roundsOnTheGateway(*ben), 0);

    stalls = false;
    getSynchManager()->synchOfflineData();
    finishWork();
    EXPECT_FALSE(session()->isOffline());
    EXPECT_EQ(roundsOnTheGateway(*ben), 2);
    EXPECT_EQ(attemptsShown(3), 2);
    EXPECT_THAT(takeMessages(), IsEmpty());
}

}  // namespace
}  // namespace tidewheel::moxui
