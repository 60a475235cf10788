#include "core/core/Scheduler.h"
#include "sdk/SDKImplementationsConfig.h"
#include "sdk/context/manager/synch/SDKDataSynchManager.h"
#include "sdk/context/service/account/SDKPlatformAccountService.h"
#include "support/sdk/PlatformTest.h"

namespace tidewheel::platform::sdk {

namespace {

using testing::ElementsAre;

class ConnectionProbe : public PlatformTest {
protected:
    // The verdict, as the event and the session both give it.
    bool probe() {
        events.clear();
        context()->onlineManager()->checkConnection();
        EXPECT_TRUE(until([&] { return events.count() == 1; }));
        EXPECT_NE(events.last<SDKOnlineManagerEvent>().isOnline(), session()->isOffline());
        return !session()->isOffline();
    }

    EventRecorder events{context()->onlineManager(), {SDKOnlineManagerEvent::ONLINE_STATUS_UPDATE}};
};

TEST_F(ConnectionProbe, FollowsTheGateway) {
    for (const Condition condition : {Condition::Down, Condition::Up, Condition::Unavailable}) {
        gateway.setCondition(condition);
        EXPECT_EQ(probe(), condition == Condition::Up);
    }
}

TEST_F(ConnectionProbe, EachProbeHasItsOwnTimeOutAndALateAnswerChangesNothing) {
    gateway.setCondition(Condition::Stalled);
    context()->onlineManager()->checkConnection();
    ASSERT_TRUE(until([&] { return gateway.stalledRequests() == 1; }));
    gateway.setCondition(Condition::Up);
    EXPECT_TRUE(probe());

    clock().skip(SDKOnlineManager::TIME_OUT_DELAY);
    gateway.release();
    advance(10'000);
    EXPECT_EQ(events.count(), 2);
    EXPECT_TRUE(session()->isOffline());
}

TEST_F(ConnectionProbe, EndsInsideTheCallWithoutAGateway) {
    const auto manager = make<SDKOnlineManager>(make<SDKSession>("", ""));
    events.listen(manager, {SDKOnlineManagerEvent::ONLINE_STATUS_UPDATE});
    manager->checkConnection();
    EXPECT_FALSE(events.last<SDKOnlineManagerEvent>().isOnline());
}

class Replay : public PlatformTest {
protected:
    Replay() {
        for (const char* action : {"progression.sync", "achievement.save", "account.saveData"})
            gateway.answer(action);
    }

    void queue(const QString& action, const QString& token, const QString& hash = {}) {
        const QString sessionId = token.isEmpty() ? "" : "time-1-token-" + token;
        cache()->addOfflineRequest(sessionId, SDKServiceDefinition::getDefinitionByAction(action).value(),
                                   {token.isEmpty() ? SDKGuestProfileToken::TOKEN : token, hash});
    }

    void synch() {
        events.clear();
        context()->synchOfflineData();
        ASSERT_TRUE(until([&] { return events.count() > 0; }));
    }

    // Each "progression.sync" as its token and hashes.
    QStringList synced() const {
        QStringList groups;
        for (const auto& call : gateway.calls("progression.sync")) {
            groups << call.request["access_token"].toText() + ':';
            for (const Value& save : call.request["progressions"].items())
                groups.last() += save["hash"].toText();
        }
        return groups;
    }

    void startStalledReplay() {
        gateway.setConditionForCalls(Condition::Stalled);
        context()->synchOfflineData();
        ASSERT_TRUE(until([&] { return gateway.stalledRequests() == 1; }));
    }

    EventRecorder events{context(), {SDKContextEvent::OFFLINE_SYNCH_COMPLETED}};
};

TEST_F(Replay, GroupsSavesBySessionAfterEverythingElseAndHoldsTheGuests) {
    queue("progression.save", "ann", "1");
    queue("achievement.save", "ann");
    queue("progression.save", "bob", "2");
    queue("progression.save", "", "3");
    queue("progression.save", "ann", "4");
    queue("account.saveData", "parent");
    synch();
    EXPECT_THAT(gateway.actions(),
                ElementsAre("achievement.save", "account.saveData", "progression.sync", "progression.sync"));
    EXPECT_THAT(synced(), ElementsAre("ann:14", "bob:2"));
    EXPECT_EQ(cache()->offlineRequests(), cache()->guestRequests());

    const auto requests = gateway.requests().size();
    synch();
    EXPECT_EQ(gateway.requests().size(), requests);
    EXPECT_TRUE(context()->hasOfflineData());
}

TEST_F(Replay, DropsOnlyWhatWasAcceptedOrHasAnUnknownToken) {
    queue("progression.save", "stranger");
    queue("achievement.save", "ann");
    queue("account.saveData", "parent");
    cache()->addOfflineRequest("s", SDKServiceDefinition("kite.save", {}), {}).setAction("never.registered");
    gateway.refuse("progression.sync", SDKError::INVALID_TOKEN_CREDENTIAL_EXCEPTION);
    gateway.refuse("achievement.save", "DatabaseException");
    gateway.script("account.saveData", [](const Value&) { return nullptr; });
    synch();
    EXPECT_THAT(queuedActions(), ElementsAre("achievement.save", "account.saveData", "never.registered"));
}

TEST_F(Replay, KeepsEverythingWhileTheGatewayIsOutOfReach) {
    queue("progression.save", "ann", "1");
    gateway.setCondition(Condition::Down);
    synch();
    for (const Condition condition : {Condition::Down, Condition::Unavailable, Condition::Garbled}) {
        gateway.setConditionForCalls(condition);
        synch();
    }
    gateway.setCondition(Condition::Up);
    synch();
    EXPECT_THAT(synced(), ElementsAre("ann:1"));
    EXPECT_FALSE(context()->hasOfflineData());
}

TEST_F(Replay, ASecondRequestWaitsSoThatRoundsArriveOnceAndInOrder) {
    queue("progression.save", "ann", "1");
    startStalledReplay();
    queue("progression.save", "ann", "2");
    context()->synchOfflineData();
    gateway.release();
    ASSERT_TRUE(until([&] { return events.count() > 0; }));
    EXPECT_THAT(synced(), ElementsAre("ann:1", "ann:2"));
    EXPECT_FALSE(context()->hasOfflineData());
}

TEST_F(Replay, AnAnswerAfterItsTimeOutChangesNothing) {
    queue("progression.save", "ann", "1");
    startStalledReplay();
    clock().skip(40'000);
    EXPECT_EQ(events.count(), 1);
    gateway.release();
    ASSERT_TRUE(until([] { return !OutsideWait::any(); }));
    EXPECT_EQ(events.count(), 1);
    EXPECT_THAT(queuedActions(), ElementsAre("progression.save"));
}

TEST_F(Replay, CompletesWhenTheQueueEmptiesDuringTheProbe) {
    queue("progression.save", "ann");
    context()->synchOfflineData();
    context()->clearSharedObject();
    EXPECT_TRUE(until([&] { return events.count() == 1; }));
}

TEST_F(Replay, AChildsUnsentPlayOutlivesASignOut) {
    signIn("parent", "ann");
    queue("progression.save", "ann", "1");
    queue("progression.save", "", "2");
    cache()->addOfflineRequest(session()->sessionId(), *SDKServiceDefinition::getDefinitionByAction("account.saveData"),
                               {"parent"});
    service()->account()->logout();
    EXPECT_THAT(queuedActions(), ElementsAre("progression.save"));
    synch();
    EXPECT_THAT(synced(), ElementsAre("ann:1"));
    EXPECT_THAT(cache()->cacheData().keys(), ElementsAre());
}

TEST_F(Replay, AsksForAChildOnlyWhenOneTakesOverFromTheGuest) {
    const EventRecorder notices(context(), {SDKContextEvent::GUEST_DATA_NEED_SYNCH});
    signIn("parent", "ann");
    queue("progression.save", "", "1");
    signIn("parent", "bob");
    session()->setProfileToken(nullptr);
    EXPECT_EQ(notices.count(), 0);
    signIn("parent", "ann");
    EXPECT_EQ(notices.count(), 1);
}

}  // namespace

}  // namespace tidewheel::platform::sdk
