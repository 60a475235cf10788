/*
 * Checks how the achievement family joins rewards saved on the device with the gateway's list,
 * keeps the result in the store and queues each save for the gateway. A get runs inside a helper
 * that waits for its completion event, and the answer is flattened to short texts that can be
 * compared in order. Saves need no waiting: the next get already shows them.
 */
#include "sdk/context/service/achievement/SDKPlatformAchievementService.h"
#include "support/sdk/FamilyTest.h"

namespace tidewheel::platform::sdk {
namespace {

class AchievementServiceTest : public FamilyTest {
protected:
    Ref<ISDKAchievementService> achievements() const { return service()->achievement(); }

    // Each as "hash:progress".
    QStringList obtained() {
        const auto answer = complete<SDKAchievementGetServiceEvent>(achievements(), "achievementGetCompleted",
                                                                    [&] { achievements()->get(); });
        QStringList texts;
        for (const auto& each : answer.profileAchievements())
            texts.append(each->hash() + ':' + QString::number(each->progress()));
        return texts;
    }
};

TEST_F(AchievementServiceTest, SavesJoinTheGatewaysListInTheStoreAndAreAllQueued) {
    signIn(ACCOUNT_TOKEN, "mia");
    gateway.answer("achievement.get",
                   json("{'achievements': [{'progress': 100, 'element_achievement': {'hash': 'kite'}}]}"));
    EXPECT_THAT(obtained(), testing::ElementsAre("kite:100"));

    achievements()->save("sled", 40);
    // A save without a progress counts as 100, so this one overtakes the 40 in the store, while
    // both saves stay in the queue.
    achievements()->save("sled");
    restartContext();
    signIn(ACCOUNT_TOKEN, "mia");

    EXPECT_THAT(obtained(), testing::ElementsAre("kite:100", "sled:100"));
    EXPECT_EQ(queuedActions(), QStringList(2, "achievement.save"));
    EXPECT_EQ(queuedParams(0), json("{'access_token': 'mia', 'hash': 'sled', 'progress': 40}"));
    // The get after the restart was answered from the store, so the gateway still counts just the
    // first one.
    EXPECT_EQ(gateway.calls().size(), 1);
}

TEST_F(AchievementServiceTest, TheGuestStartsEmptyWhereAChildNeedsTheGateway) {
    gateway.setCondition(Condition::Down);
    EXPECT_TRUE(obtained().isEmpty());
    achievements()->save("kite");
    EXPECT_THAT(obtained(), testing::ElementsAre("kite:100"));
    EXPECT_TRUE(cache()->offlineRequests().at(0).isGuestRequest());

    // The gateway is still down and this child has no stored list, so the get fails instead of
    // showing the guest's reward.
    signIn(ACCOUNT_TOKEN, "mia");
    EXPECT_EQ(failure(achievements(), [&] { achievements()->get(); }), "unknownException");
}

TEST_F(AchievementServiceTest, ARewardEarnedWhileTheFirstListIsOnItsWayStays) {
    signIn(ACCOUNT_TOKEN, "mia");
    gateway.answer("achievement.get",
                   json("{'achievements': [{'progress': 100, 'element_achievement': {'hash': 'kite'}}]}"));
    complete(achievements(), "achievementGetCompleted", [&] {
        achievements()->get();
        // Saved before the gateway's first list has arrived; that list must be merged into the
        // store and not replace it.
        achievements()->save("sled");
    });

    EXPECT_THAT(obtained(), testing::ElementsAre("kite:100", "sled:100"));
}

}  // namespace
}  // namespace tidewheel::platform::sdk
