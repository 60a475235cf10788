/*
 * Runs the bulk data cachers against a scripted gateway and checks which operations they ask for,
 * which events they raise and what they leave in the cache. The fixture signs in one account with
 * two children; a test starts a cacher through start() or run(), then compares the gateway's call
 * log, the recorded events and the stored keys. Runs inside one test share the cache, session and
 * clock, so an earlier run decides what a later one finds, and their order matters.
 */
#include "family/moxui/config/sdk/MoxUiSDKDataCacheManagers.h"

#include "appbase/moxcommon/context/MoxCommonContext.h"
#include "core/core/Json.h"
#include "sdk/SDKImplementationsConfig.h"
#include "sdk/context/model/SDKProgressionModel.h"
#include "support/sdk/PlatformTest.h"

namespace tidewheel::moxui {

namespace {

using namespace platform::sdk;
using testing::ElementsAre;
using testing::IsEmpty;
using Condition = ScriptedGateway::Condition;
using AppCacher = MoxUiSDKOfflineAppDataCacheManager;

constexpr auto RUN_ENDED = SDKDataCacheManagerEvent::DATA_CACHE_COMPLETED;
constexpr auto PROFILES_CACHED = SDKDataCacheManagerEvent::PROFILES_GET_ALL_CACHE_COMPLETED;

class BulkCaching : public PlatformContextTest {
protected:
    BulkCaching() {
        startContext(moxcommon::MoxCommonContext::sdkContext(), gateway.address());
        for (const char* action : {"progression.getForProfile", "progression.getCrossProgressionForProfile",
                                   "achievement.get", "progression.getElementProgressionForProfile", "element.skill",
                                   "application.get", "recommendation.default"})
            gateway.answer(action);
        gateway.answer(
            "profile.getAll",
            parseJson(R"({"profiles": [{"id": 1, "access_token": "ann"}, {"id": 2, "access_token": "bob"}]})"));
        // The element key repeats the child's token, so a later request shows whose
        // recommendations it was built from: "ann" gives "for-ann".
        gateway.script("recommendation.profile", [](const Value& request) {
            const Value game = Value::record({{"element_key", "for-" + request["access_token"].toText()}});
            return ScriptedGateway::success(Value::record({{"recommendations", Value::list({game})}}));
        });
        signIn("parent", "ann");
        model()->progression()->refresh();
        EXPECT_TRUE(until([&] { return model()->progression()->ready(); }));
    }

    template <class Cacher>
    Ref<Cacher> start() {
        const auto cacher = make<Cacher>(session(), cache());
        gateway.forgetCalls();
        events.clear();
        // Listening comes before request() because a run can end inside that call, as the run
        // without a gateway does.
        events.listen(cacher, {PROFILES_CACHED, RUN_ENDED});
        cacher->request();
        return cacher;
    }

    // The operations that a whole run asked for, without repeats.
    template <class Cacher>
    QStringList run() {
        start<Cacher>();
        awaitEnd();
        QStringList actions = gateway.actions();
        actions.removeDuplicates();
        return actions;
    }

    void awaitEnd() {
        EXPECT_TRUE(until([&] { return events.count(RUN_ENDED) == 1; }));
    }

    // Starts a run from the stored list and holds back the gateway's answers about the children.
    Ref<AppCacher> startStalledRun() {
        // Without a stored profile list the start-up cacher asks for nothing, and the wait for a
        // stalled request below would fail.
        run<MoxUiSDKOfflineProfilesDataCacheManager>();
        gateway.setCondition(Condition::Stalled);
        const auto cacher = start<MoxUiSDKOfflineAppStartupDataCacheManager>();
        EXPECT_TRUE(until([&] { return gateway.stalledRequests() == 1; }));
        return cacher;
    }

    void playRound() {
        service()->progression()->save(model()->element()->elementProgressionDefinitions().at(0)->hash(),
                                       Clock::date());
    }
    // The model is read straight after get(), so the count depends on get() being answered inside
    // the call.
    std::size_t roundsPlayed() {
        service()->progression()->get();
        return model()->progression()->progressions().size();
    }

    ScriptedGateway gateway;
    EventRecorder events{nullptr, {}};
};

TEST_F(BulkCaching, FetchesTheFullSetForEachChildOnceAYear) {
    run<AppCacher>();
    EXPECT_THAT(events.types(), ElementsAre(PROFILES_CACHED, RUN_ENDED));
    // One profile.getAll and six further operations for each of two children: 1 + 6 * 2 = 13.
    EXPECT_EQ(gateway.calls().size(), 13);
    const auto lastRequest = [&](const char* action) { return gateway.calls(action).last().request; };
    EXPECT_EQ(lastRequest("progression.getCrossProgressionForProfile")["element_id"].toText(), "16,17,18");
    EXPECT_EQ(lastRequest("progression.getElementProgressionForProfile"),
              parseJson(R"({"access_token": "parent", "profile_id": 2, "element_key": ["for-bob"]})"));
    EXPECT_EQ(gateway.calls("element.skill").first().request["element_key"], Value::list({"for-ann"}));
    EXPECT_EQ(cache()->get("achievement.get => bob |")["requestParams"]["access_token"], "bob");

    // On day 364 the reduced set is asked for. Two days later, 366 days after the full run, the
    // full set is due again, so the reduced run in between did not restart the year.
    clock().setDate(Clock::date().addDays(364));
    EXPECT_THAT(run<AppCacher>(), ElementsAre("profile.getAll", "progression.getForProfile", "achievement.get"));
    clock().setDate(Clock::date().addDays(2));
    EXPECT_EQ(run<AppCacher>().size(), 7);
}

TEST_F(BulkCaching, AFailureSkipsItsDependantsAndKeepsTheFullSetDue) {
    // element.skill needs the keys that the recommendations return, so it is not sent.
    // achievement.get does not depend on them and is stored all the same. The second run follows
    // without a change of date, yet asks for the full set because the first one did not complete
    // it.
    gateway.refuse("recommendation.profile", "DatabaseException");
    EXPECT_FALSE(run<AppCacher>().contains("element.skill"));
    EXPECT_TRUE(cache()->has("achievement.get => bob |"));
    EXPECT_TRUE(run<AppCacher>().contains("recommendation.profile"));
}

TEST_F(BulkCaching, EachCacherAsksForItsOwnSet) {
    EXPECT_THAT(run<MoxUiSDKOfflineAppStartupDataCacheManager>(), IsEmpty());
    // This run stores the profile list from which the two cachers below take their children, so it
    // has to come before them.
    EXPECT_THAT(run<MoxUiSDKOfflineProfilesDataCacheManager>(), ElementsAre("profile.getAll"));
    EXPECT_THAT(run<MoxUiSDKRecommendedDataCacheManager>(),
                ElementsAre("recommendation.profile", "progression.getElementProgressionForProfile", "element.skill"));
    EXPECT_THAT(
        run<MoxUiSDKOfflineMotherAppDataCacheManager>(),
        ElementsAre("application.get", "progression.getForProfile", "achievement.get", "recommendation.profile"));

    session()->setAccountToken(nullptr);
    EXPECT_THAT(run<AppCacher>(), ElementsAre("recommendation.default"));
    EXPECT_THAT(run<MoxUiSDKOfflineProfilesDataCacheManager>(), IsEmpty());
}

TEST_F(BulkCaching, ASlowProfileListMarksTheSessionOfflineAndItsLateAnswerIsIgnored) {
    gateway.setCondition(Condition::Stalled);
    const auto cacher = start<AppCacher>();
    ASSERT_TRUE(until([&] { return gateway.stalledRequests() == 1; }));
    clock().skip(5000);
    EXPECT_THAT(events.types(), ElementsAre(PROFILES_CACHED, RUN_ENDED));
    EXPECT_TRUE(session()->isOffline());

    gateway.release();
    // Goes past the 60'000 limit of a run, so a second end or a late store would have shown by
    // now.
    advance(70'000);
    EXPECT_EQ(events.count(), 2);
    EXPECT_THAT(cache()->cacheData().keys(), IsEmpty());
}

TEST_F(BulkCaching, ACancelledRunStoresNothingButTheProfileList) {
    const auto cacher = startStalledRun();
    EXPECT_TRUE(cacher->processing());
    cacher->cancel();
    gateway.release();
    advance(70'000);
    // The single end event has to cover the cancel, the released answers and the expired time
    // limit together.
    EXPECT_EQ(events.count(RUN_ENDED), 1);
    EXPECT_THAT(cache()->cacheData().keys(), ElementsAre("profile.getAll => parent |"));
}

TEST_F(BulkCaching, ARunThatFindsNoChildEndsAtItsTimeLimit) {
    // No profile list is stored in this test, so the run has no child to ask about and waits for
    // its limit.
    start<MoxUiSDKRecommendedDataCacheManager>();
    advance(60'000);
    EXPECT_THAT(events.types(), ElementsAre(RUN_ENDED));
}

TEST_F(BulkCaching, AnswersNeverHidePlayThatTheGatewayHasNotSeen) {
    startStalledRun();
    // The round is saved while the gateway's answers are held back, so the answers that arrive
    // later do not contain it.
    playRound();
    gateway.release();
    awaitEnd();
    EXPECT_EQ(roundsPlayed(), 1u) << "played during the run";

    run<AppCacher>();
    EXPECT_EQ(roundsPlayed(), 1u) << "still queued";

    // As long as a save is queued, new answers leave the device's round in place. Once the queue
    // is empty, the gateway's list without rounds replaces it and the count falls from 1 to 0.
    cache()->clearOfflineRequests();
    run<AppCacher>();
    EXPECT_EQ(roundsPlayed(), 0u) << "with nothing unsent, the gateway's answer holds";
}

// Its first request throws as it starts; the second is answered inside its call.
class FaultyCacher : public SDKDataCacheManager {
public:
    using SDKDataCacheManager::SDKDataCacheManager;

    void registerRequests() override {
        addRequest(make<SDKDataCacheRequest>(
            "faulty", []() -> Ref<BaseDataService> { throw Error("no"); }, ProgressionAction::GET));
        addRequest(make<SDKDataCacheRequest>("stored", fromStore(), ProgressionAction::GET));
        addRequest(make<SDKDataCacheRequest>("online", overRemoting(), ProgressionAction::GET_FOR_PROFILE));
    }
};

TEST_F(BulkCaching, ARequestThatEndsAtItsStartNeitherHoldsNorEndsTheRun) {
    start<FaultyCacher>();
    // Two of the three requests are already over here. Taking the first moment without an open
    // request as the end would have raised the event too early.
    EXPECT_EQ(events.count(), 0);
    awaitEnd();
    EXPECT_TRUE(cache()->has("progression.getForProfile =>"));
}

TEST_F(BulkCaching, WithoutAGatewayARunEndsAtOnce) {
    const auto unconfigured = make<SDKSession>("", "");
    unconfigured->setMode(SDKSession::SESSION_MODE_MOBILE);
    const auto cacher = make<MoxUiSDKOfflineMotherAppDataCacheManager>(unconfigured, cache());
    events.listen(cacher, {RUN_ENDED});
    cacher->request();
    EXPECT_EQ(events.count(), 1);
}

TEST_F(BulkCaching, ASynchronisationReplaysAndThenRunsTheInstalledCacher) {
    gateway.answer("progression.sync");
    SDKImplementationsConfig::setSynchDataCacheManager(make<AppCacher>(session(), cache()));
    events.listen(context(),
                  {"profileGetAllSynchCompleted", "synchCompleted", "onlineSynchCompleted", "offlineSynchCompleted"});
    playRound();

    gateway.setCondition(Condition::Down);
    context()->synch();
    ASSERT_TRUE(until([&] { return events.count() == 1; }));
    // A failed synchronisation still raises synchCompleted but stores no date, so the date tells
    // whether one went through.
    EXPECT_FALSE(cache()->has("last-synch-date"));

    gateway.setCondition(Condition::Up);
    context()->synch();
    ASSERT_TRUE(until([&] { return events.count() == 3; }));
    EXPECT_THAT(events.types(), ElementsAre("synchCompleted", "profileGetAllSynchCompleted", "synchCompleted"));
    // The queue is replayed before the cacher reads anything, so its reads come after the gateway
    // has received the round.
    EXPECT_THAT(gateway.actions().first(2), ElementsAre("progression.sync", "profile.getAll"));
    EXPECT_TRUE(cache()->get("last-synch-date").isDate());
}

}  // namespace

}  // namespace tidewheel::moxui
