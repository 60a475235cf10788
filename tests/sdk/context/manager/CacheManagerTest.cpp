#include "sdk/context/manager/cache/SDKCacheManagerUtils.h"
#include "support/sdk/PlatformTest.h"

namespace tidewheel::platform::sdk {

namespace {

using testing::ElementsAre;
using LocalCache = PlatformTest;

const SDKServiceDefinition SAVE{"kite.save", {"access_token", "ids", "date"}};
constexpr auto GUEST = SDKGuestProfileToken::TOKEN;

TEST_F(LocalCache, OneSetOfValuesHasOneKeyHoweverItIsPassed) {
    const auto keyOf = [](const auto&... values) { return ISDKCacheManager::generateCacheKey(SAVE, values...); };
    EXPECT_EQ(keyOf(), "kite.save =>");
    EXPECT_EQ(keyOf(nullptr), "kite.save => null |");
    EXPECT_EQ(keyOf(9, 10, "b", "B", true), "kite.save => 10 | 9 | B | b | true |");
    EXPECT_EQ(keyOf(Value::list({"b", 12.0})), keyOf("12", "b"));

    const Value ids = Value::list({18, "16"});
    EXPECT_EQ(keyOf("t", ids), "kite.save => 18,16 | t |");
    EXPECT_EQ(keyOf(ServiceValues{"t", ids}), keyOf("t", ids));
    EXPECT_EQ(keyOf(SAVE.buildServiceParams({"t", ids})), keyOf("t", ids));
}

TEST_F(LocalCache, TheQueueAndChangesMadeInPlaceSurviveARestart) {
    const QDateTime morning(QDate(2013, 2, 5), QTime(8, 4, 9));
    cache()->addOfflineRequest("time-1-token-child", SAVE, {"child", nullptr, morning});
    cache()->addOfflineRequest({}, SAVE, {GUEST});
    cache()->set("list", Value::list());
    settle();
    cache()->get("list").append(morning);
    cache()->set("list", cache()->get("list"));

    restartContext();
    const auto queue = cache()->offlineRequests();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0].params(),
              Value::record({{"access_token", "child"}, {"ids", nullptr}, {"date", "2013-02-05 08:04:09"}}));
    EXPECT_EQ(queue[0].record().className(), "SDKServiceRequestCache");
    EXPECT_FALSE(queue[0].isGuestRequest());
    EXPECT_EQ(queue[1].sessionId(), QString("generated_token-") + GUEST);
    EXPECT_EQ(cache()->get("list"), Value::list({morning}));
}

TEST_F(LocalCache, RemovesTheVeryRequestAndNotAnEqualOne) {
    const auto first = cache()->addOfflineRequest("s", SAVE, {"t"});
    const auto twin = cache()->addOfflineRequest("s", SAVE, {"t"});
    cache()->removeOfflineRequest(twin);
    cache()->removeOfflineRequest(twin);
    EXPECT_THAT(cache()->offlineRequests(), ElementsAre(first));
    cache()->removeOfflineRequest(first);
    EXPECT_FALSE(cache()->has("offline_request"));
}

TEST_F(LocalCache, GivingTheGuestsDataToAChildKeepsAnAccountToken) {
    cache()->addOfflineRequest({}, SAVE, {GUEST});
    cache()->addOfflineRequest({}, SAVE, {"parent"});
    cache()->addOfflineRequest("time-1-token-sibling", SAVE, {"sibling"});
    const QString guestKey = ISDKCacheManager::generateCacheKey(SAVE, GUEST);
    cache()->set(guestKey, "drawing");
    SDKCacheManagerUtils::addAnonymousKey(*cache(), guestKey);
    settle();

    context()->registerGuestOfflineRequestTo(SDKProfileToken::fromText("child"));
    restartContext();
    QStringList owners;
    for (const auto& request : cache()->offlineRequests())
        owners << request.sessionId() + " as " + request.params()["access_token"].toText();
    EXPECT_THAT(owners, ElementsAre("generated_token-child as child", "generated_token-child as parent",
                                    "time-1-token-sibling as sibling"));
    EXPECT_THAT(cache()->cacheData().keys(), testing::UnorderedElementsAre("offline_request", "kite.save => child |"));
}

}  // namespace

}  // namespace tidewheel::platform::sdk
