// The whole platform client against the real gateway.

#include "appbase/moxcommon/context/MoxCommonContext.h"
#include "core/io/Files.h"
#include "family/moxui/config/sdk/MoxUiSDKDataCacheManagers.h"
#include "sdk/SDKImplementationsConfig.h"
#include "sdk/context/model/SDKAchievementModel.h"
#include "sdk/context/model/SDKProfileModel.h"
#include "sdk/context/model/SDKProgressionModel.h"
#include "sdk/context/model/SDKRecommendedModel.h"
#include "sdk/context/service/account/SDKPlatformAccountService.h"
#include "sdk/context/service/device/SDKPlatformDeviceService.h"
#include "sdk/utils/service/ServiceHeaderMetadatas.h"
#include "support/core/LocalGateway.h"
#include "support/sdk/PlatformTest.h"

namespace tidewheel::moxui {

namespace {

using namespace platform::sdk;
using testing::ElementsAre;
using testing::IsEmpty;
using Fate = GatewayRelay::Fate;

constexpr auto EMAIL = "parent@example.org";
constexpr auto PASSWORD = "open sesame";

// Requests pass from the client through a relay to a local gateway, so a test can count or spoil
// them on the way, or stop the gateway altogether. The helpers that await a call block until its
// completion event has come. Account and child must exist before signInAs() or choose() can name
// them.
class Synchronisation : public PlatformContextTest {
protected:
    Synchronisation() {
        startContext(moxcommon::MoxCommonContext::sdkContext(), relay.address());
        startUp();
    }

    // Runs after each test while the base class and its log still exist. The password, keys and
    // tokens collected on the way must not appear in that log.
    ~Synchronisation() override {
        for (const QString& secret : std::as_const(secrets))
            EXPECT_FALSE(logged().contains(secret));
    }

    // Makes a call and gives its completion; an exception event fails the test.
    template <class Completion = SDKServiceCallEvent>
    Completion await(EventDispatcher* source, const QString& completionType, const std::function<void()>& call) {
        // The recorder is set up before the call because completion can come inside it. The first
        // event decides: a time-out or another recorded type throws. A test that expects a refusal
        // passes "unknownException" as the completion type, which turns the refusal into the
        // normal result.
        const EventRecorder events(source, {completionType, "unknownException", "connectionRequiredException"});
        call();
        if (!until([&] { return events.count() > 0; }) || events.at(0).type() != completionType)
            throw Error("No " + completionType + '\n' + logged().right(1000));
        return events.at<Completion>(0);
    }

    void refresh(ISDKBaseModel* refreshed) {
        await<Event>(refreshed, SDKModelStateEvent::REFRESH_COMPLETED, [&] { refreshed->refresh(); });
    }

    // Runs at the first start and again from restart(). The transport is set before registration
    // so that this call already uses it, and the keys are read after registration has completed.
    void startUp() {
        session()->setDefaultOnlineDataServiceType(transport);
        SDKImplementationsConfig::setSynchDataCacheManager(
            make<MoxUiSDKOfflineAppDataCacheManager>(session(), cache()));
        await(service()->device(), "deviceRegisterCompleted", [&] { service()->device()->register_(device); });
        secrets << session()->applicationKey() << session()->deviceKey().value();
        refresh(model()->progression());
    }

    void restart() {
        restartContext();
        startUp();
    }

    // Name, storage folder and device key are all changed before restart(), so the registration in
    // startUp() is that of a new device with none of the first one's stored data.
    void moveToSecondDevice() {
        settle();
        device = "second device";
        Files::setStorageFolder(scratchFolder() + "/second");
        ServiceHeaderMetadatas::remove(ServiceHeaderProperty::DEVICE_KEY);
        restart();
    }

    void createAccount(const QString& email = EMAIL) {
        await(service()->account(), "accountCreateCompleted", [&] { service()->account()->create(email, PASSWORD); });
        secrets << session()->accountToken()->token();
    }

    // The new child also becomes the current one, so later calls to play() count for it until
    // another is created or chosen.
    int createChild(const QString& name) {
        const auto created = await<SDKProfileCreateServiceEvent>(service()->profile(), "profileCreateCompleted", [&] {
            service()->profile()->create(name, Clock::date().addYears(-4));
        });
        secrets << created.profileToken()->token();
        refresh(model()->profile());
        return created.profileId();
    }

    void signInAs(int child) {
        await(service()->account(), "accountAuthenticateCompleted",
              [&] { service()->account()->authenticate(EMAIL, PASSWORD); });
        choose(child);
    }

    void choose(int child) {
        await(service()->profile(), "profileAuthenticateCompleted", [&] { service()->profile()->authenticate(child); });
    }

    // Completion does not mean that something was sent: the event also comes when the gateway is
    // down.
    void synch() {
        await<Event>(context(), SDKContextEvent::SYNCH_COMPLETED, [&] { context()->synch(); });
    }

    QString roundHash(int round) const {
        return model()->element()->elementProgressionDefinitions().at(std::size_t(round))->hash();
    }

    // One call is one attempt. play(0, false) followed by play(0, true) reads back as "1/2 won".
    void play(int round, bool won) { service()->progression()->save(roundHash(round), Clock::date(), 0, won, won); }

    void earnReward(int reward) {
        const auto offered = await<SDKAchievementGetDefinitionServiceEvent>(
            service()->achievement(), "achievementGetDefinitionCompleted",
            [&] { service()->achievement()->getDefinition(); });
        service()->achievement()->save(offered.achievements().at(std::size_t(reward))->hash());
    }

    // The current child's records as the game sees them, each as "wins/attempts" and how the last attempt ended.
    QStringList progressOnDevice() {
        service()->progression()->get();
        QStringList records;
        for (const auto& record : model()->progression()->progressions())
            records << QString("%1/%2 %3")
                           .arg(record->nbSuccess())
                           .arg(record->nbAttempt())
                           .arg(record->succeeded() ? "won" : "lost");
        return records;
    }

    // What the gateway holds for the current child, asked for behind the client's back.
    Value atGateway(const QString& operation, const QString& list) {
        // Goes straight to the server, so it needs the server running, is not counted by the relay
        // and is not touched by relay.fate.
        return server.call(operation,
                           Value::record({{"access_token", session()->profileToken()->token()}}))["data"][list];
    }

    LocalGateway server;
    GatewayRelay relay{server.address()};
    QString transport = SDKDataServiceType::AMF;
    QString device = "first device";
    QStringList secrets{PASSWORD};
};

TEST_F(Synchronisation, PlayQueuedOfflineArrivesInOrderAsOneCallAfterARestart) {
    createAccount();
    const int ann = createChild("Ann");
    server.stop();
    play(0, false);
    play(0, true);
    play(1, true);
    play(1, false);
    synch();
    EXPECT_TRUE(session()->isOffline());

    restart();
    // The server is still stopped, so the sign-in has to succeed from what the device holds.
    signInAs(ann);
    // Round 0 was lost and then won, round 1 won and then lost. Replaying either pair in the wrong
    // order would change its ending.
    EXPECT_THAT(progressOnDevice(), ElementsAre("1/2 won", "1/2 lost"));
    EXPECT_EQ(queuedActions().size(), 4);

    server.start();
    synch();
    EXPECT_EQ(relay.operations().count("progression.sync"), 1);
    EXPECT_EQ(atGateway("progression.get", "progressions").size(), 2);
    restart();
    signInAs(ann);
    EXPECT_THAT(queuedActions(), IsEmpty());
    EXPECT_THAT(progressOnDevice(), ElementsAre("1/2 won", "1/2 lost"));
}

TEST_F(Synchronisation, WhicheverRequestFailsNothingIsLostAndTheNextOneCompletes) {
    createAccount();
    createChild("Ann");
    const qsizetype before = relay.requests().size();
    synch();
    // With something to replay there are two more: its probe and its calls.
    const int requestsInAll = int(relay.requests().size() - before) + 2;
    constexpr int REPLAY = 2;

    // Grows by one in each pass and runs on across the three faults, so it is both the next round
    // and reward to use and the number of records expected.
    int played = 0;
    for (const Fate fault : {Fate::Unavailable, Fate::AnswerDropped, Fate::Stalled}) {
        for (int failing = 1; failing <= requestsInAll; ++failing) {
            SCOPED_TRACE(testing::Message() << "fault " << int(fault) << " at request " << failing);
            play(played, true);
            earnReward(played++);
            clock().setDate(Clock::date().addYears(2));  // makes the full set due

            int seen = 0;
            relay.fate = [&](const HttpExchange&) { return ++seen == failing ? fault : Fate::Passed; };
            const EventRecorder ends(context(), {SDKContextEvent::SYNCH_COMPLETED});
            context()->synch();
            // This assertion would fail if the run were shorter than the measured one. The jump of
            // two years keeps it as long by making the full set due.
            ASSERT_TRUE(until([&] { return seen >= failing; }));
            // A stalled request gives neither an answer nor an error, so the clock has to run out
            // its time limit.
            if (fault == Fate::Stalled)
                clock().skip(120'000);
            ASSERT_TRUE(until([&] { return ends.count() == 1; }));
            // Request 1 is the probe and request 2 carries the queue. A failure at either leaves
            // both saves queued, the round and the reward. From request 3 on the replay is already
            // acknowledged and just a read is lost.
            EXPECT_EQ(queuedActions().size(), failing <= REPLAY ? 2 : 0);
            EXPECT_EQ(progressOnDevice().size(), played);

            // The function set above refers to variables of this pass, so it is replaced before
            // they go out of scope.
            relay.fate = [](const HttpExchange&) { return Fate::Passed; };
            synch();
            EXPECT_THAT(queuedActions(), IsEmpty());
            EXPECT_EQ(atGateway("progression.get", "progressions").size(), played);
            EXPECT_EQ(atGateway("achievement.get", "achievements").size(), played);
            // A save whose acknowledgement was lost cannot be told from one that never arrived.
            EXPECT_EQ(progressOnDevice().last(),
                      fault == Fate::AnswerDropped && failing == REPLAY ? "2/2 won" : "1/1 won");
        }
    }
}

TEST_F(Synchronisation, AGuestsPlayIsHeldUntilItIsGivenToAChild) {
    play(0, true);
    earnReward(0);
    restart();
    const EventRecorder notices(context(), {SDKContextEvent::GUEST_DATA_NEED_SYNCH});
    createAccount();
    createChild("Ann");
    EXPECT_EQ(notices.count(), 1);
    synch();
    // The synchronisation leaves the guest's saves in the queue, and the new child does not see
    // them until they are handed over below.
    EXPECT_THAT(queuedActions(), ElementsAre("progression.save", "achievement.save"));
    EXPECT_THAT(progressOnDevice(), IsEmpty());

    context()->registerGuestOfflineRequestTo(session()->profileToken());
    synch();
    EXPECT_THAT(queuedActions(), IsEmpty());
    EXPECT_THAT(progressOnDevice(), ElementsAre("1/1 won"));
    EXPECT_EQ(atGateway("achievement.get", "achievements").size(), 1);
}

TEST_F(Synchronisation, AfterABulkRunTheReadsAreAnsweredWithTheGatewayDown) {
    createAccount();
    const int ann = createChild("Ann");
    play(0, true);
    earnReward(0);
    createChild("Bob");
    synch();
    moveToSecondDevice();
    signInAs(ann);
    // The second device starts with empty storage, so this run has to supply the reads that are
    // checked after the gateway stops.
    synch();

    server.stop();
    restart();
    signInAs(ann);
    refresh(model()->profile());
    refresh(model()->achievement());
    refresh(model()->recommended()->element());
    EXPECT_EQ(model()->profile()->profiles().size(), 2u);
    EXPECT_EQ(model()->achievement()->profileAchievements().size(), 1u);
    EXPECT_THAT(progressOnDevice(), ElementsAre("1/1 won"));

    QStringList recommended;
    for (const auto& game : model()->recommended()->element()->recommendedElements())
        recommended << game->elementKey();
    ASSERT_FALSE(recommended.isEmpty());
    const auto progression = service()->progression();
    const auto ageGroup = await<SDKProgressionGetCrossProgressionForProfileServiceEvent>(
        progression, "progressionGetCrossProgressionForProfileCompleted", [&] {
            // These are the ids that the bulk run itself asks for, so its stored answer fits this
            // request.
            progression->getCrossProgressionForProfile(ann, Value::list({16, 17, 18}));
        });
    EXPECT_EQ(ageGroup.progressions().at(0)->nbAttempts(), 1);
    await(progression, "progressionGetElementProgressionForProfileCompleted",
          [&] { progression->getElementProgressionForProfile(ann, Value::listOf(recommended)); });
    await(service()->element(), "elementSkillCompleted", [&] { service()->element()->skill(recommended); });
}

class EitherTransport : public Synchronisation, public testing::WithParamInterface<const char*> {
protected:
    // The base constructor has already run startUp() with the default transport, so the session is
    // switched here too. Setting transport alone would take effect at the next restart().
    EitherTransport() {
        transport = GetParam();
        session()->setDefaultOnlineDataServiceType(transport);
    }
};

INSTANTIATE_TEST_SUITE_P(, EitherTransport, testing::Values(SDKDataServiceType::AMF, SDKDataServiceType::JSON),
                         [](const auto& info) { return info.param; });

TEST_P(EitherTransport, ASecondDeviceReadsEachChildsPlayBackAcrossAGatewayRestart) {
    createAccount();
    const int ann = createChild("Ann");
    play(0, true);
    const int bob = createChild("Bob");
    play(0, false);
    play(1, true);
    synch();
    server.stop();
    server.start();

    moveToSecondDevice();
    signInAs(ann);
    refresh(model()->profile());
    EXPECT_EQ(model()->profile()->loggedProfile()->name(), "Ann");
    const auto siblings =
        await<SDKProgressionGetForProfileServiceEvent>(service()->progression(), "progressionGetForProfileCompleted",
                                                       [&] { service()->progression()->getForProfile(bob); });
    EXPECT_EQ(siblings.progressions().size(), 2u);
    EXPECT_EQ(relay.requests().last().contentType.contains("json"), transport == SDKDataServiceType::JSON);

    synch();
    // The gateway's 1/1 from the first device plus this win gives 2/2, while Bob's records stay as
    // they were.
    play(0, true);
    EXPECT_THAT(progressOnDevice(), ElementsAre("2/2 won"));
    choose(bob);
    EXPECT_THAT(progressOnDevice(), ElementsAre("0/1 lost", "1/1 won"));
}

TEST_P(EitherTransport, OneAccountCannotReachAnothersChild) {
    createAccount();
    const int ann = createChild("Ann");
    moveToSecondDevice();
    createAccount("stranger@example.org");

    const auto profiles = service()->profile();
    // In these four calls the refusal is the awaited completion; a call that went through would
    // end in an error from await().
    await(profiles, "unknownException", [&] { profiles->authenticate(ann); });
    await(profiles, "unknownException", [&] { profiles->edit(ann, "Mine"); });
    await(profiles, "unknownException", [&] { profiles->deleteProfile(ann); });
    await(service()->progression(), "unknownException", [&] { service()->progression()->getForProfile(ann); });

    signInAs(ann);
    // Ann still under her own name shows that neither the edit nor the deletion took effect.
    refresh(model()->profile());
    EXPECT_EQ(model()->profile()->loggedProfile()->name(), "Ann");
}

}  // namespace

}  // namespace tidewheel::moxui
