// When the families that describe games and apps ask the gateway, and when the store.

#include "sdk/context/service/application/SDKPlatformApplicationService.h"
#include "sdk/context/service/element/SDKPlatformElementService.h"
#include "sdk/context/service/line/SDKPlatformLineService.h"
#include "sdk/context/service/market/SDKPlatformMarketService.h"
#include "sdk/context/service/recommended/SDKPlatformRecommendedService.h"
#include "support/sdk/FamilyTest.h"

namespace tidewheel::platform::sdk {
namespace {

using testing::ElementsAre;

class DirectoryServicesTest : public FamilyTest {
protected:
    // Each app has the number of its key for an id, and the page for its "market_url".
    void sell(const QStringList& keys, const QString& page) {
        // The keys must be digits, because each goes in unquoted as the id: "1" gives 'id': 1 and
        // 'hash': '1'. The hash is what storePages later prints, so a page can be matched to its
        // app.
        const Value records = Value::list();
        for (const QString& each : keys)
            records.append(json(QString("{'market': {'id': 2}, 'application': {'id': %1, 'hash': '%1'}, 'properties': "
                                        "[{'field': 'market_url', 'value': '%2'}]}")
                                    .arg(each, page)
                                    .toUtf8()));
        // A later sell replaces this answer, which lets a test tell a stored page ("old") from a
        // fresh one ("new").
        gateway.answer("market.getApplicationProperties", Value::record({{"market_applications", records}}));
    }

    // Each as "key:page".
    QStringList storePages(const QStringList& keys) {
        // The order of the result is the order in which the service returned the apps, not that of
        // the keys, and an app without a record is simply absent. Tests that compare with
        // ElementsAre therefore check the order too.
        const auto answer = complete<SDKMarketGetApplicationMetadataEvent>(
            service()->market(), "marketGetApplicationMetadataCompleted",
            [&] { service()->market()->getApplicationMetadata(make<SDKMarketMetadataFilterByApplication>(keys)); });
        QStringList pages;
        for (const auto& app : answer.marketApplications())
            pages.append(app->hash() + ':' + app->variables()->get("market_url").toText());
        return pages;
    }

    // Reduces an answer to the name of its first app, which is enough to tell an old answer from a
    // new one. The answer must hold at least one app, as at(0) is read without a check.
    QString firstOfLine(const QStringList& categories) {
        return complete<SDKLineGetMetadataEvent>(service()->line(), "lineApplicationGetMetadataCompleted",
                                                 [&] {
                                                     service()->line()->getApplicationMetadata(
                                                         make<SDKLineServiceCategoryMetadataFilter>(categories));
                                                 })
            .lineApplications()
            .at(0)
            ->name();
    }
};

TEST_F(DirectoryServicesTest, StorePagesAreKeptForSixtyDays) {
    sell({"1", "2"}, "old");
    storePages({"1", "2"});
    const QDateTime asked = Clock::date();
    sell({"1", "2"}, "new");

    // The limit is inclusive. At exactly this age the stored pages still answer although the
    // gateway already has "new", and one step of the clock later the gateway is asked again.
    clock().setDate(asked.addMSecs(SDKPlatformMarketService::DEFAULT_CACHE_EXPIRATION_TIME));
    EXPECT_THAT(storePages({"1", "2"}), ElementsAre("1:old", "2:old"));
    advance(1);
    EXPECT_THAT(storePages({"1", "2"}), ElementsAre("1:new", "2:new"));
}

TEST_F(DirectoryServicesTest, StorePagesOfSeveralAnswersAreMergedForOfflineUse) {
    sell({"1", "2"}, "old");
    storePages({"1", "2"});
    sell({"2", "3"}, "new");
    storePages({"2", "3"});
    gateway.setCondition(Condition::Down);

    // The store now holds app 2 from both answers, and the later one wins. Pages from the newer
    // answer come first, hence 2 before 1. App 9 was in neither answer and is left out without
    // failing the call, and app 3 is stored but was not asked for.
    EXPECT_THAT(storePages({"1", "2", "9"}), ElementsAre("2:new", "1:old"));
}

TEST_F(DirectoryServicesTest, TwoRecordsOfOneAppDoNotAnswerForTwoApps) {
    // Two keys are asked for and two records come back, but both are for app 1. Comparing only the
    // number of records with the number of keys would wrongly take app 2 as answered.
    sell({"1", "1"}, "old");
    storePages({"1", "2"});
    sell({"1", "2"}, "new");

    // App 2 is still missing from the store, so this call has to reach the gateway. It brings a
    // record for both apps, which lets the next call be served from the store and keeps the total
    // at two.
    EXPECT_THAT(storePages({"1", "2"}), ElementsAre("1:new", "2:new"));
    storePages({"1", "2"});
    EXPECT_EQ(gateway.calls().size(), 2);
}

TEST_F(DirectoryServicesTest, TheLineIsKeptForAnHourAndAfterThatOnlyOffline) {
    gateway.answer("line.getApplicationMetadata", json("{'applications': [{'name': 'old'}]}"));
    firstOfLine({"planet", "hd"});
    const QDateTime asked = Clock::date();
    gateway.answer("line.getApplicationMetadata", json("{'applications': [{'name': 'new'}]}"));
    restartContext();
    // The same categories in another order count as another question. This one goes to the gateway
    // and gets "new", while the entry for "planet", "hd" stays as it was and still gives "old"
    // below.
    EXPECT_EQ(firstOfLine({"hd", "planet"}), "new");

    // An age of exactly 3600 seconds is still within the hour, and the entry has outlived the
    // restart. The next step of the clock makes it too old, so the gateway's "new" takes its
    // place.
    clock().setDate(asked.addSecs(3600));
    EXPECT_EQ(firstOfLine({"planet", "hd"}), "old");
    advance(1);
    EXPECT_EQ(firstOfLine({"planet", "hd"}), "new");

    // The entry is days past its hour, yet with the gateway down an old answer is preferred to a
    // failure.
    clock().setDate(asked.addDays(9));
    gateway.setCondition(Condition::Down);
    EXPECT_EQ(firstOfLine({"planet", "hd"}), "new");
}

TEST_F(DirectoryServicesTest, SomeAnswersAreAskedForOnlyOnce) {
    // Runs the four queries one after another, each waiting for its completion, so the order of
    // the gateway's actions is fixed. Only the answer about skills is returned, as it is the one
    // with content to compare.
    const auto askAll = [&] {
        complete(service()->application(), "applicationGetCompleted", [&] { service()->application()->get(); });
        complete(service()->market(), "marketGetDefinitionCompleted", [&] { service()->market()->getDefinition(); });
        complete(service()->element(), "elementGetDefinitionCompleted",
                 [&] { service()->element()->getDefinition(QStringList()); });
        return complete<SDKElementSkillServiceEvent>(service()->element(), "elementSkillCompleted", [&] {
            service()->element()->skill(QStringList{"a", "b"});
        });
    };
    // The first three answers carry no data. They must be kept all the same, or the second round
    // would ask for them again.
    gateway.answer("application.get");
    gateway.answer("market.get");
    gateway.answer("element.getDefinition");
    gateway.answer("element.skill",
                   json("{'skills': [{'element_id': 21, 'skills': [{'_skill_category': {'title': 'Maths'}}]}]}"));

    askAll();
    const auto stored = askAll();

    // ElementsAre allows exactly these four actions, so the second askAll added none.
    EXPECT_THAT(gateway.actions(),
                ElementsAre("application.get", "market.get", "element.getDefinition", "element.skill"));
    // This answer came from the store, which shows that the nested category title is still
    // readable from there.
    EXPECT_EQ(stored.skills().at(0)->skills().at(0)->categoryTitle(), "Maths");
}

TEST_F(DirectoryServicesTest, OnePersonalAnswerServesBothGamesAndApps) {
    const auto recommended = service()->recommended();
    // One record carries this application's own key, and the other two name application 2, once as
    // a number and once as text. They are chosen to show what the list of apps leaves out.
    gateway.answer("recommendation.profile",
                   json("{'recommendations': [{'element_id': 16, 'application_id': 20, 'application_key': '" +
                        applicationKey().toUtf8() +
                        "'}, {'element_id': 21, 'application_id': 2, 'application_title': 'First'}, {'element_id': 22, "
                        "'application_id': '2'}]}"));

    const auto games =
        complete<SDKRecommendedGetElementProfileServiceEvent>(recommended, "recommendedGetElementProfileCompleted",
                                                              [&] { recommended->getElementProfile(); })
            .recommended();
    const auto apps =
        complete<SDKRecommendedGetApplicationProfileServiceEvent>(
            recommended, "recommendedGetApplicationProfileCompleted", [&] { recommended->getApplicationProfile(); })
            .recommended();

    // The list of games keeps all three records, while the list of apps comes down to the one
    // titled "First". Both were read from a single gateway call, so the narrowing is done on this
    // side and must not alter what is stored.
    EXPECT_EQ(games.size(), 3u);
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0]->applicationTitle(), "First");
    EXPECT_EQ(gateway.calls().size(), 1);
}

TEST_F(DirectoryServicesTest, StoredDefaultRecommendationsReplaceTheShippedOnes) {
    // The entry is written straight into the cache, under a key made of the action and the
    // application key. The gateway has no answer prepared here, so "Stored" can only come from
    // this entry.
    cache()->set(key(RecommendedAction::GET_APPLICATION_DEFAULT, applicationKey()),
                 json("{'recommendations': [{'application_title': 'Stored'}]}"));

    const auto answer = complete<SDKRecommendedGetApplicationDefaultServiceEvent>(
        service()->recommended(), "recommendedGetApplicationDefaultCompleted",
        [&] { service()->recommended()->getApplicationDefault(); });

    EXPECT_EQ(answer.recommended().at(0)->applicationTitle(), "Stored");
}

TEST_F(DirectoryServicesTest, TheVersionAlwaysComesFromTheGateway) {
    const auto ask = [&] { service()->application()->getVersion("1.0.0"); };
    // Each call of this lambda asks again, so the three answers prepared below are met in turn.
    const auto version = [&] {
        return complete<SDKApplicationGetVersionServiceEvent>(service()->application(),
                                                              "applicationGetVersionCompleted", ask)
            .applicationVersion();
    };
    gateway.answer("application.getVersion");
    // An answer without a version completes normally and gives a null version, so callers must
    // test it before use.
    EXPECT_FALSE(version());
    gateway.answer("application.getVersion", json("{'version': {'name': '1.1.0'}}"));
    EXPECT_EQ(version()->name(), "1.1.0");
    // A version was received a moment ago, yet the call fails. It is not served from an earlier
    // answer, unlike the lists in the tests above.
    gateway.setCondition(Condition::Down);
    EXPECT_EQ(failure(service()->application(), ask), "connectionRequiredException");
}

TEST_F(DirectoryServicesTest, EachKindOfRecordReadsItsFlagsItsOwnWay) {
    // The value, then how a game, an app, an app of the line and a version read it.
    const Value table = json("[[true, 1, 1, 1, 1], ['1', 1, 1, 1, 1], ['true', 1, 0, 1, 1], ['0', 1, 0, 0, 0], ['yes', "
                             "1, 0, 0, 0], [0, 0, 0, 0, 0], [null, 0, 0, 0, 0]]");
    for (const Value& row : table.items()) {
        // The value goes in under both names because a version reads "is_mandatory" and the other
        // three kinds read "active".
        const Value record = Value::record({{"active", row.at(0)}, {"is_mandatory", row.at(0)}});
        // Comparing whole rows makes a failure show the value beside all four readings; the casts
        // to int match the ones and zeros of the table. For 'true' the row is 1, 0, 1, 1: only the
        // app refuses it. For '0' it is 1, 0, 0, 0, since a game takes even that text as set.
        EXPECT_EQ(
            Value::list({row.at(0), int(make<SDKElementProgression>(record)->active()),
                         int(make<SDKApplication>(record)->active()), int(make<SDKLineApplication>(record)->active()),
                         int(make<SDKApplicationVersion>(record)->isMandatory())}),
            row);
    }
}

}  // namespace
}  // namespace tidewheel::platform::sdk
