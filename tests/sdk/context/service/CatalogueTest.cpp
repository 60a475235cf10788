// The catalogue as the families read it: from the shipped files, from the gateway and from the store.

#include "core/io/Files.h"
#include "sdk/context/service/achievement/SDKPlatformAchievementService.h"
#include "sdk/context/service/application/SDKPlatformApplicationService.h"
#include "sdk/context/service/element/SDKPlatformElementService.h"
#include "sdk/context/service/line/SDKPlatformLineService.h"
#include "sdk/context/service/market/SDKPlatformMarketService.h"
#include "sdk/context/service/recommended/SDKPlatformRecommendedService.h"
#include "sdk/context/service/skills/SDKPlatformSkillService.h"
#include "support/sdk/FamilyTest.h"

#include <QRegularExpression>

namespace tidewheel::platform::sdk {
namespace {

using testing::ElementsAre;

// Says where a test's records come from. The two gateway sources differ only in the format of the
// call and share one set of answers.
enum class Source { ShippedFiles, Remoting, Json };

// The same expectations hold whether the records come as texts from the files or typed from the gateway's data.
class CatalogueTest : public FamilyTest, public testing::WithParamInterface<Source> {
protected:
    CatalogueTest() {
        if (GetParam() == Source::ShippedFiles) {
            // With the gateway down, the families fall back to the files that ship with the app.
            gateway.setCondition(Condition::Down);
            return;
        }
        // Web mode keeps answers out of the store, so a repeated read goes to the gateway again
        // instead of testing the store.
        session()->setMode(SDKSession::SESSION_MODE_WEB);
        session()->setDefaultOnlineDataServiceType(GetParam() == Source::Json ? "json" : "amf");
        // Each member of "answers" is an action with its data, so the gateway is scripted with
        // everything in the file and a new action needs no change here.
        for (const auto& [action, data] :
             parseJson(Files::read(Files::applicationPath("catalogue/answers.json")).value())["answers"].members())
            gateway.answer(action, data);
    }

    // Guards the parameter itself. A gateway case that quietly fell back to the files would meet
    // every expectation above, but would leave no recorded call; a files case must leave none.
    void TearDown() override { EXPECT_EQ(gateway.calls().isEmpty(), GetParam() == Source::ShippedFiles); }

    // Asks the service anew at each call, so a test that needs the list twice also checks that it
    // can be read twice.
    RefList<ISDKElementProgression> games() {
        return complete<SDKElementGetDefinitionServiceEvent>(service()->element(), "elementGetDefinitionCompleted",
                                                             [&] { service()->element()->getDefinition(); })
            .elementProgressions();
    }
};

TEST_P(CatalogueTest, EveryRoundOfEveryGameHasItsOwnHashAndAKnownSkillGrade) {
    // Indexed by number, because a round refers to its skill by an integer while the skill gives
    // its id as a text.
    QHash<int, Ref<ISDKSkill>> skills;
    const auto catalogue =
        complete<SDKSkillGetServiceEvent>(service()->skill(), "skillGetCompleted", [&] { service()->skill()->get(); });
    for (const auto& skill : catalogue.skills())
        skills.insert(skill->id().toInt(), skill);
    QSet<QString> places;
    QSet<QString> hashes;

    for (const auto& game : games()) {
        EXPECT_TRUE(game->active());
        for (const auto& round : game->elementProgressionDefinition()) {
            // Game, grade and step with round make up a place, such as 16/1/STEP_1#ROUND_1. Two
            // rounds with the same three parts would fall together in the set.
            places.insert(
                QString("%1/%2/%3").arg(round->elementId()).arg(round->gradeId()).arg(round->progressionName()));
            hashes.insert(round->hash());
            // Checked with ASSERT because the lookup below would otherwise go on with an empty
            // reference.
            ASSERT_TRUE(skills.contains(round->skillId()));
            const auto skill = skills[round->skillId()];
            const auto grade = skill->getGradeById(QString::number(round->skillGradeId()));
            ASSERT_TRUE(grade);
            // The grade is reachable in two ways, from the round and through its skill, and both
            // must agree.
            EXPECT_EQ(grade->gradeId().toInt(), round->gradeId());
            EXPECT_EQ(skill->category()->name(), round->skillCategoryName());
        }
    }

    // Sets drop duplicates, so the two counts work together: if two of the 81 places shared a
    // hash, the second count would be 80.
    EXPECT_EQ(places.size(), 81);
    EXPECT_EQ(hashes.size(), 81);
    EXPECT_TRUE(places.contains({"16/1/STEP_1#ROUND_1", "17/2/STEP_2#ROUND_3", "18/3/STEP_3#ROUND_3"}));
    // Saved progress names rounds by their hashes, so they must never change.
    EXPECT_EQ(games().at(0)->elementProgressionDefinition().at(0)->hash(), "69ba35f7b6acd7301bf5ab268bdb1378");
    // Reading the catalogue twice must give equal lists in the same order.
    EXPECT_EQ(games(), games());
}

TEST_P(CatalogueTest, EachGameHasNineRewards) {
    const auto answer =
        complete<SDKAchievementGetDefinitionServiceEvent>(service()->achievement(), "achievementGetDefinitionCompleted",
                                                          [&] { service()->achievement()->getDefinition(); });
    QHash<int, QStringList> names;
    QSet<QString> hashes;
    for (const auto& reward : answer.achievements()) {
        EXPECT_EQ(reward->categoryId(), 1);
        // Creates the list when a game is first seen. The names keep the order of the answer, so
        // the joined text below checks their order as well as their number.
        names[reward->elementId()].append(reward->name());
        hashes.insert(reward->hash());
    }

    // Three games with nine rewards each make 27, and no reward may share its hash with another,
    // even across games.
    EXPECT_EQ(hashes.size(), 27);
    for (const int game : {16, 17, 18})
        EXPECT_EQ(names[game].join(' '), "STEP_1 STEP_2 STEP_3 STEP_4 STEP_5 STEP_6 STEP_7 STEP_8 STEP_9");
}

TEST_P(CatalogueTest, TheGamesBelongToTheConfiguredApp) {
    const auto answer = complete<SDKApplicationGetServiceEvent>(service()->application(), "applicationGetCompleted",
                                                                [&] { service()->application()->get(); });
    QList<int> ids;
    for (const auto& game : answer.elementsApplication()) {
        ids.append(game->elementId());
        EXPECT_TRUE(game->isAvailable());
        EXPECT_EQ(game->application()->hash(), applicationKey());
        // The numbered placeholders are still in the address: the service hands it out as a
        // template and fills nothing in.
        EXPECT_EQ(game->application()->uriScheme(), "tidewheel://fromApp={0}&profileId={1}&elementId={2}");
    }
    // The order is part of the expectation, not just the set of games.
    EXPECT_THAT(ids, ElementsAre(16, 17, 18));
}

TEST_P(CatalogueTest, TheLineHasOneHubAndAPlanetForEveryApp) {
    const auto answer = complete<SDKLineGetMetadataEvent>(service()->line(), "lineApplicationGetMetadataCompleted",
                                                          [&] { service()->line()->getApplicationMetadata(); });
    QStringList hubs;
    int paid = 0;
    for (const auto& app : answer.lineApplications()) {
        if (app->variables()->getBoolean("is_mother"))
            hubs.append(app->name());
        // Counts the apps that are not marked as free, so an app whose mark is false raises the
        // total by one.
        paid += app->variables()->getBoolean("is_free") ? 0 : 1;
        const auto planet = app->resources()->retrieveByResourceCategoryName("icon_planet");
        // Every app needs a planet, and the next line follows this reference, so the test stops
        // here if there is none.
        ASSERT_TRUE(planet);
        // The picture is found by the app's name: planet_zazz has razover/planet/planet_zazz.png.
        // Renaming an app therefore means renaming its picture too.
        EXPECT_EQ(planet->resourceFiles()->resources().at(0)->fileUrl(), "razover/planet/" + app->name() + ".png");
    }
    EXPECT_THAT(hubs, ElementsAre("planet_zazz"));
    EXPECT_EQ(paid, 3);
}

TEST_P(CatalogueTest, ThisAppIsOnSaleInAKnownMarket) {
    const auto market = service()->market();
    const auto markets = complete<SDKMarketGetDefinitionEvent>(market, "marketGetDefinitionCompleted", [&] {
                             market->getDefinition();
                         }).definitions();
    const auto app = complete<SDKMarketGetApplicationMetadataEvent>(market, "marketGetApplicationMetadataCompleted",
                                                                    [&] { market->getApplicationMetadata(); })
                         .marketApplications()
                         .at(0);

    // Stops the test if the number is wrong, since the lines below take an entry by its position.
    ASSERT_EQ(markets.size(), 4u);
    EXPECT_EQ(markets[1]->name(), "google");
    EXPECT_EQ(markets[1]->hash().size(), 10);
    // The app's market comes from a different answer than the list, so this holds only if markets
    // from separate reads compare equal.
    EXPECT_THAT(markets, testing::Contains(app->market()));
    EXPECT_EQ(app->hash(), applicationKey());
    EXPECT_EQ(app->variables()->get("is_available"), "1");
}

TEST_P(CatalogueTest, TheRecommendedAppsAreTheOthers) {
    const auto answer = complete<SDKRecommendedGetApplicationDefaultServiceEvent>(
        service()->recommended(), "recommendedGetApplicationDefaultCompleted",
        [&] { service()->recommended()->getApplicationDefault(); });
    QStringList titles;
    for (const auto& app : answer.recommended())
        titles.append(app->applicationTitle());
    // Compares the order too, so moving an app within the answer fails this test.
    EXPECT_THAT(titles, ElementsAre("Amber Reach", "Tollgate", "Quillmark", "Brookfern", "Lanternby"));
}

TEST(CataloguePicturesTest, EveryPictureThatAnAnswerNamesIsShipped) {
    const QString answers = Files::read(Files::applicationPath("catalogue/answers.json")).value();
    // Finds each key that ends in _url with a .png as its value, and captures the path alone. The
    // raw string needs its own delimiter because the pattern contains a closing bracket followed
    // by a quote, which would end a plain one.
    auto addresses = QRegularExpression(R"re(_url":\s*"([^"]+\.png)")re").globalMatch(answers);
    // Without this, a change of the file's format that left no match would skip the loop and let
    // the test pass with nothing checked.
    ASSERT_TRUE(addresses.hasNext());
    while (addresses.hasNext()) {
        const QString address = addresses.next().captured(1);
        EXPECT_TRUE(Files::read(Files::applicationPath(address))) << address.toStdString();
    }
}

std::string sourceName(const testing::TestParamInfo<Source>& info) {
    // The index is the position in the list of values given below, not the value of the enum, so
    // both lists must keep the same order. A source added there without a name here makes at()
    // throw.
    return std::array{"ShippedFiles", "Remoting", "Json"}.at(info.index);
}

// Runs each catalogue test once for each source, with names ending in the source, such as
// From/CatalogueTest.EachGameHasNineRewards/Json.
INSTANTIATE_TEST_SUITE_P(From, CatalogueTest, testing::Values(Source::ShippedFiles, Source::Remoting, Source::Json),
                         sourceName);

}  // namespace
}  // namespace tidewheel::platform::sdk
