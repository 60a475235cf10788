/*
 * Checks how states and the definitions in them are saved, listed, removed and queued for sending.
 * The fixture makes a scene that holds one definition, neither of them saved yet, and each test
 * decides when saving starts. From then on tests look at the list that the service gives back,
 * often by object identity, and at the queue of requests, which must carry the latest data without
 * repeating itself. Later tests script the gateway to answer in web mode or to stall in the middle
 * of a request.
 */
#include "sdk/context/manager/cache/SDKCacheManagerUtils.h"
#include "sdk/context/service/ugc/SDKPlatformUGCService.h"
#include "support/sdk/FamilyTest.h"

namespace tidewheel::platform::sdk {
namespace {

using testing::ElementsAre;

class UGCServiceTest : public FamilyTest {
protected:
    // sun is generated for scene and so belongs to its definitions, but nothing is stored or
    // queued until a test calls saveState.
    UGCServiceTest() {
        signIn(ACCOUNT_TOKEN, "mia");
        scene = content()->generateState("scene", "16");
        sun = content()->generateStateDefinition(*scene, "sticker", json("{'x': 1}"));
    }

    Ref<ISDKUGCService> content() const { return service()->ugc(); }

    // An argument that is left out does not filter: the first keeps states of the given
    // categories, the second those of the given game.
    RefList<ISDKUGCState> list(const std::optional<QStringList>& categories = {},
                               const std::optional<QString>& game = {}) {
        return complete<SDKUGCGetStateServiceEvent>(content(), "ugcGetStateCompleted",
                                                    [&] { content()->get(categories, game); })
            .states();
    }
    // Needs scene to have been saved before. For a definition whose state is not stored, the
    // service reports a failure and the awaited completion does not come.
    void moveSun(int x) {
        sun->data().set("x", x);
        complete(content(), "saveStateDefinitionCompleted", [&] { content()->saveStateDefinition(*sun); });
    }

    Ref<ISDKUGCState> scene;
    Ref<ISDKUGCStateDefinition> sun;
};

TEST_F(UGCServiceTest, ASavedStateIsListedAsTheSameObjectAndQueuedOnce) {
    const auto character = content()->generateState("character");
    content()->saveState(*scene);
    content()->saveState(*character);
    // Saving the scene again replaces its queued request and puts it at the end. The queue
    // therefore holds two entries, with the character first and the scene second, while the list
    // keeps the order of the first saves.
    content()->saveState(*scene);

    EXPECT_THAT(list(), ElementsAre(scene, character));
    EXPECT_THAT(list(QStringList{"character"}), ElementsAre(character));
    EXPECT_THAT(list({}, "16"), ElementsAre(scene));
    EXPECT_THAT(scene->definitions().value(), ElementsAre(sun));
    EXPECT_FALSE(character->definitions());
    EXPECT_EQ(queuedActions(), QStringList(2, "ugc.saveState"));
    EXPECT_TRUE(queuedParams(0)["definitions"].isNull());
    EXPECT_EQ(queuedParams(1)["uid"], scene->uid());
}

// A removal succeeds only for a stored state. Before the save and after the first removal it fails
// and leaves the queue as it was; between them it takes the place of the queued save.
TEST_F(UGCServiceTest, ARemovalCancelsTheQueuedSave) {
    const auto remove = [&] { content()->removeState(*scene); };
    EXPECT_EQ(failure(content(), remove), "unknownException");
    EXPECT_TRUE(queuedActions().isEmpty());

    content()->saveState(*scene);
    complete(content(), "ugcRemoveStateCompleted", remove);
    EXPECT_EQ(failure(content(), remove), "unknownException");

    EXPECT_TRUE(list().empty());
    EXPECT_THAT(queuedActions(), ElementsAre("ugc.removeState"));
}

TEST_F(UGCServiceTest, AnEditReachesEveryQueuedRequestThatCarriesTheDefinition) {
    EXPECT_EQ(failure(content(), [&] { content()->saveStateDefinition(*sun); }), "unknownException");
    content()->saveState(*scene);
    // With the queued save gone, the next edit has no request to go into and is queued by itself.
    // The state is then saved again, so the last edit finds sun in two requests and must set x to
    // 3 in both.
    cache()->clearOfflineRequests();
    moveSun(2);
    content()->saveState(*scene);
    moveSun(3);

    // After a restart the queue and the list have to be read from storage, so the values compared
    // below are not those of the live objects.
    restartContext();
    signIn(ACCOUNT_TOKEN, "mia");

    EXPECT_THAT(queuedActions(), ElementsAre("ugc.saveStateDefinition", "ugc.saveState"));
    EXPECT_EQ(queuedParams(0)["data"]["x"], 3);
    EXPECT_EQ(queuedParams(1)["definitions"].at(0)["data"]["x"], 3);
    EXPECT_EQ(list().at(0)->definitions().value().at(0)->data()["x"], 3);
}

TEST_F(UGCServiceTest, TheGuestsWorkFollowsTheGuestToAProfile) {
    // Without a profile token the state is stored as the guest's, which is why the list is empty
    // once tom has signed in.
    session()->setProfileToken(nullptr);
    content()->saveState(*scene);
    signIn(ACCOUNT_TOKEN, "tom");
    EXPECT_TRUE(list().empty());

    // Has to follow the sign-in, because the profile's token is what takes the place of the
    // guest's key.
    SDKCacheManagerUtils::replaceAnonymousKey(*cache(), *session()->profileToken());

    EXPECT_THAT(list(), ElementsAre(scene));
}

// Cloud adds nothing but its type, which tells who made an object. The class name picks the
// factory, for answers as well as for generated definitions, and an entry without one gets the
// plain kind.
TEST_F(UGCServiceTest, ARegisteredFactoryMakesItsOwnDefinitionsFromAnswers) {
    struct Cloud : SDKUGCStateDefinition {
        using SDKUGCStateDefinition::SDKUGCStateDefinition;
    };
    struct CloudFactory : SDKUGCStateDefinitionFactory {
        Ref<ISDKUGCStateDefinition> createStateDefinition(const Value& record) override { return make<Cloud>(record); }
    };
    session()->setMode(SDKSession::SESSION_MODE_WEB);
    gateway.answer(
        "ugc.get",
        json(
            "{'states': [{'id': 4, 'uid': 's', 'definitions': [{'uid': 'a', 'class_name': 'cloud'}, {'uid': 'b'}]}]}"));
    content()->registerDefinitionFactoryByClassName("cloud", make<CloudFactory>());

    const auto definitions = list().at(0)->definitions().value();

    EXPECT_TRUE(as<Cloud>(definitions.at(0)));
    EXPECT_FALSE(as<Cloud>(definitions.at(1)));
    EXPECT_TRUE(as<Cloud>(content()->generateStateDefinition(*scene, "sticker", nullptr, "cloud")));
    // The same answer is read again after this and now yields a plain definition, because
    // disposing dropped the registered factory.
    content()->dispose();
    EXPECT_FALSE(as<Cloud>(list().at(0)->definitions().value().at(0)));
}

// The edit falls between sending the state and hearing that it arrived. If the first replay then
// cleared the queue, x = 2 would not reach the server, so a second replay must send the state once
// more.
TEST_F(UGCServiceTest, AnEditMadeWhileItsStateIsBeingSentStaysQueued) {
    gateway.answer("ugc.saveState");
    const EventRecorder replays(context(), {SDKContextEvent::OFFLINE_SYNCH_COMPLETED});
    content()->saveState(*scene);
    gateway.setConditionForCalls(Condition::Stalled);
    context()->synchOfflineData();
    // Waits until the request is really held at the gateway. An edit made earlier would simply go
    // out with the first replay.
    ASSERT_TRUE(until([&] { return gateway.stalledRequests() == 1; }));
    moveSun(2);
    gateway.release();
    ASSERT_TRUE(until([&] { return replays.count() == 1; }));

    context()->synchOfflineData();
    ASSERT_TRUE(until([&] { return replays.count() == 2; }));
    EXPECT_EQ(gateway.calls().last().request["definitions"].at(0)["data"]["x"], 2);
    EXPECT_TRUE(queuedActions().isEmpty());
}

}  // namespace
}  // namespace tidewheel::platform::sdk
