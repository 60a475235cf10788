#include "core/core/Json.h"
#include "sdk/context/model/SDKAccountModel.h"
#include "sdk/context/model/SDKAchievementModel.h"
#include "sdk/context/model/SDKApplicationModel.h"
#include "sdk/context/model/SDKCatalogModel.h"
#include "sdk/context/model/SDKInventoryModel.h"
#include "sdk/context/model/SDKLineModel.h"
#include "sdk/context/model/SDKMarketModel.h"
#include "sdk/context/model/SDKProfileModel.h"
#include "sdk/context/model/SDKProgressionModel.h"
#include "sdk/context/model/SDKRecommendedModel.h"
#include "sdk/context/model/SDKSkillModel.h"
#include "sdk/context/model/SDKUGCModel.h"
#include "support/sdk/PlatformTest.h"

namespace tidewheel::platform::sdk {

namespace {

using testing::ElementsAre;

constexpr auto COMPLETED = SDKModelStateEvent::REFRESH_COMPLETED;
constexpr auto FAILED = SDKModelStateEvent::REFRESH_FAILED;

class Models : public PlatformTest {
protected:
    Models() {
        const Value profiles =
            parseJson(R"({"profiles": [{"id": 1, "access_token": "ann"}, {"id": 2, "access_token": "bob"}]})");
        gateway.answer("profile.getAll", profiles);
        cache()->set(ISDKCacheManager::generateCacheKey(ProfileAction::GET_ALL, "parent"), profiles);
        signIn("parent", "ann");
    }

    // The event that ends the refresh.
    QString refresh(ISDKBaseModel* refreshed) {
        const EventRecorder events(refreshed, {COMPLETED, FAILED});
        refreshed->refresh();
        return until([&] { return events.count() > 0; }) ? events.at(0).type() : "no end";
    }
};

TEST_F(Models, ACompositeRefreshEndsOnceWhenAllHaveEndedWellOrNot) {
    EXPECT_EQ(refresh(model()), COMPLETED);
    model()->ugc();
    model()->catalog();
    model()->skill();
    EventRecorder events(model(), {COMPLETED, FAILED, "modelRefreshCompleted", "modelRefreshFailed"});
    model()->refresh();
    EXPECT_FALSE(model()->ready());
    ASSERT_TRUE(until([&] { return model()->ready(); }));
    EXPECT_THAT(events.types(), ElementsAre(COMPLETED));
    EXPECT_TRUE(model()->skill()->ready());
    EXPECT_FALSE(model()->catalog()->ready());

    EXPECT_EQ(refresh(model()->catalog()), FAILED);
    EXPECT_EQ(events.last().type(), "modelRefreshFailed");
    EXPECT_EQ(events.last<SDKModelEvent>().model().get(), model()->catalog().get());

    model()->dispose();
    events.clear();
    refresh(model()->skill());
    EXPECT_EQ(events.count(), 0);
}

TEST_F(Models, ATimeOutEndsTheRefresh) {
    const EventRecorder events(model()->catalog(), {FAILED});
    gateway.setCondition(Condition::Stalled);
    model()->catalog()->refresh();
    clock().skip(40'000);
    EXPECT_EQ(events.count(), 1);
}

TEST_F(Models, TheElementModelFindsTheShippedGamesAndIgnoresOtherCallers) {
    const auto elements = model()->element();
    EXPECT_TRUE(elements->elementProgressionDefinitions().empty());
    ASSERT_EQ(refresh(elements), COMPLETED);
    ASSERT_EQ(elements->elementProgressionDefinitions().size(), 81u);

    const auto& secondGame = elements->getElementProgressionById(17)->elementProgressionDefinition();
    const auto lastRound = secondGame.back();
    EXPECT_EQ(elements->getElementProgressionDefinitionByName("STEP_1#ROUND_1")->elementId(), 16);
    EXPECT_EQ(elements->getElementProgressionDefinitionByName("STEP_1#ROUND_1", secondGame)->elementId(), 17);
    EXPECT_FALSE(elements->getElementProgressionDefinitionByHash(elements->elementProgressionDefinitions()[0]->hash(),
                                                                 secondGame));
    EXPECT_EQ(elements->getSkillGradeGradeId(lastRound->skillGradeId()), 3);
    EXPECT_EQ(elements->getElementSkillId(17), lastRound->skillId());
    EXPECT_EQ(elements->getElementSkillId(99), -1);

    gateway.answer("element.getDefinition", parseJson(R"({"progressions": [{"id": 99}]})"));
    const EventRecorder answers(service()->element(), {"elementGetDefinitionCompleted"});
    service()->element()->getDefinition(QStringList{"another-apps-game"});
    ASSERT_TRUE(until([&] { return answers.count() == 1; }));
    EXPECT_EQ(elements->elementProgressions().size(), 3u);
}

class ProgressionModel : public Models {
protected:
    ProgressionModel() { EXPECT_EQ(refresh(progress), COMPLETED); }

    // The first game's rounds, nine to a level.
    Ref<ISDKElementProgressionDefinition> round(std::size_t index) const {
        return model()->element()->elementProgressionDefinitions().at(index);
    }
    void play(std::size_t index, bool completed) {
        advance(1000);
        service()->progression()->save(round(index)->hash(), Clock::date(), 0, completed, completed);
    }

    Ref<ISDKProgressionModel> progress = model()->progression();
};

TEST_F(ProgressionModel, FollowsSavesAndChangesOfChild) {
    play(0, false);
    play(0, true);
    play(1, true);
    ASSERT_EQ(progress->progressions().size(), 2u);
    EXPECT_EQ(progress->getProgressionByElementProgressionDefinitionHash(round(0)->hash())->nbAttempt(), 2);

    signIn("parent", "bob");
    service()->progression()->get();
    EXPECT_FALSE(progress->getHighestProgressionForElement(16));
    play(0, true);

    signIn("parent", "ann");
    service()->progression()->get();
    EXPECT_EQ(progress->getProgressionByElementProgressionDefinitionHash(round(0)->hash())->nbAttempt(), 2);
    EXPECT_EQ(progress->getHighestProgressionForElement(16)->hash(), round(1)->hash());
}

TEST_F(ProgressionModel, TheHighestIsTheLastCompletedUnlessAComparatorSaysOtherwise) {
    play(9, true);
    play(8, true);
    play(2, false);
    play(30, true);
    EXPECT_EQ(progress->getHighestProgressionForElement(16)->hash(), round(8)->hash());
    progress->setSortHighestProgressionFunction([](const ISDKProgression& one, const ISDKProgression& other) {
        return one.elementProgressionDefinition()->gradeId() - other.elementProgressionDefinition()->gradeId();
    });
    EXPECT_EQ(progress->getHighestProgressionForElement(16)->hash(), round(9)->hash());
}

TEST_F(ProgressionModel, SharesCountCompletedRoundsAndAreZeroWithoutRounds) {
    play(0, true);
    play(1, false);
    play(9, true);
    EXPECT_DOUBLE_EQ(progress->calculateProgression(progress->progressions()), 2.0 / 81);
    EXPECT_DOUBLE_EQ(progress->calculateElementGradeProgression(progress->progressions(), 16, 1), 1.0 / 9);
    EXPECT_EQ(progress->calculateProgression(progress->progressions(), SDKProgressionModel::Rounds()), 0);
}

TEST_F(ProgressionModel, FailsWithoutAChildInWebModeAndKeepsItsRecords) {
    play(0, true);
    session()->setMode(SDKSession::SESSION_MODE_WEB);
    session()->setProfileToken(nullptr);
    gateway.answer("element.getDefinition");
    EXPECT_EQ(refresh(progress), FAILED);
    EXPECT_EQ(progress->progressions().size(), 1u);
}

TEST_F(Models, TheIdentityModelsFollowTheSession) {
    gateway.answer("account.getInfo", parseJson(R"({"account": {"email": "parent@example.org"}})"));
    ASSERT_EQ(refresh(model()->account()), COMPLETED);
    ASSERT_EQ(refresh(model()->profile()), COMPLETED);
    EXPECT_EQ(model()->account()->loggedAccount()->email(), "parent@example.org");
    signIn("parent", "bob");
    EXPECT_EQ(model()->profile()->loggedProfile()->profileId(), 2);

    model()->account()->dispose();
    model()->profile()->dispose();
    EXPECT_FALSE(model()->account()->ready());
    EXPECT_TRUE(model()->profile()->ready());
}

TEST_F(Models, TheAchievementModelWaitsForBothLists) {
    gateway.answer("achievement.get", parseJson(R"({"achievements": []})"));
    ASSERT_EQ(refresh(model()->achievement()), COMPLETED);
    EXPECT_TRUE(model()->achievement()->ready());
    EXPECT_EQ(model()->achievement()->achievements().size(), 27u);
}

TEST_F(Models, TheShippedFilesFillTheDirectoryModelsWithTheGatewayDown) {
    gateway.setCondition(Condition::Down);
    const QString key = session()->applicationKey();
    const auto skills = model()->skill();
    const auto application = model()->application();
    const auto markets = model()->market()->definition();
    const auto marketApplications = model()->market()->application();
    const auto line = model()->line();
    const auto recommended = model()->recommended()->application();
    ASSERT_EQ(refresh(model()), COMPLETED);

    EXPECT_EQ(skills->getGradesBySkillId(skills->skills().at(0)->id()).size(), 3u);
    EXPECT_EQ(application->applications().size(), 1u);
    EXPECT_EQ(application->getElementsApplicationByApplicationHash(key).size(), 3u);
    EXPECT_EQ(application->getApplicationByElementApplicationId(17)->hash(), key);
    EXPECT_TRUE(markets->retrieveMarketDefinitionByName("google"));
    EXPECT_TRUE(line->getLineApplicationByApplicationHash(key));
    const auto first = recommended->recommendedApplications().at(0);
    EXPECT_EQ(recommended->getRecommendedByApplicationHash(first->applicationKey()), first);

    const auto held = marketApplications->marketApplications();
    EXPECT_TRUE(marketApplications->getMarketApplicationByApplicationHash(key));
    ASSERT_EQ(refresh(marketApplications), COMPLETED);
    EXPECT_EQ(marketApplications->marketApplications(), held);
}

TEST_F(Models, SkillCategoriesComeOnceEachInOrderOfAppearance) {
    const Value skills = Value::list();
    for (const int id : {2, 1, 2, 3})
        skills.append(Value::record({{"skill_category_id", id}, {"_skill_category", Value::record({{"id", id}})}}));
    gateway.answer("skill.get", Value::record({{"skills", skills}}));
    session()->setMode(SDKSession::SESSION_MODE_WEB);
    ASSERT_EQ(refresh(model()->skill()), COMPLETED);

    QStringList ids;
    for (const auto& category : model()->skill()->skillCategories())
        ids << category->id();
    EXPECT_THAT(ids, ElementsAre("2", "1", "3"));
    EXPECT_EQ(model()->skill()->getSkillsByCategoryId("2").size(), 2u);
}

TEST_F(Models, EachRecommendationModelTakesOnlyItsOwnOperation) {
    gateway.answer("recommendation.profile",
                   parseJson(R"({"recommendations": [{"application_id": 7, "element_id": 21}]})"));
    const auto forAnyone = model()->recommended()->application();
    ASSERT_EQ(refresh(forAnyone), COMPLETED);
    const auto defaults = forAnyone->recommendedApplications();
    ASSERT_EQ(refresh(model()->recommended()->profile()), COMPLETED);
    ASSERT_EQ(refresh(model()->recommended()->element()), COMPLETED);
    EXPECT_TRUE(model()->recommended()->profile()->getRecommendedByApplicationId(7));
    EXPECT_EQ(model()->recommended()->element()->recommendedElements().at(0)->elementId(), 21);
    EXPECT_EQ(forAnyone->recommendedApplications(), defaults);
}

TEST_F(Models, GoodsAreFoundWithinTheirType) {
    const Value goods = parseJson(R"([{"id": 3, "catalog_type": "hat", "catalog_item_id": 30},
                                      {"id": 3, "catalog_type": "coat", "catalog_item_id": 31}])");
    gateway.answer("catalog.getDefinition", Value::record({{"catalog", goods}}));
    gateway.answer("inventory.get", Value::record({{"inventory", goods}}));
    ASSERT_EQ(refresh(model()->catalog()), COMPLETED);
    ASSERT_EQ(refresh(model()->inventory()), COMPLETED);
    EXPECT_EQ(model()->catalog()->getCatalogDefinitionById("coat", 3), model()->catalog()->catalogDefinitions().at(1));
    EXPECT_TRUE(model()->inventory()->getInventoryDefinitionByCatalogItemId("coat", 31));
    EXPECT_FALSE(model()->inventory()->getInventoryDefinitionByCatalogItemId("hat", 31));
}

TEST_F(Models, StatesMadeOnTheDeviceAreToldApartWithoutAHash) {
    const auto creations = model()->ugc();
    const auto ugc = service()->ugc();
    refresh(creations);
    const auto first = ugc->generateState("drawing");
    const auto second = ugc->generateState("drawing");
    ugc->saveState(*first);
    ugc->saveState(*second);
    ugc->saveState(*first);
    ASSERT_EQ(creations->states().size(), 2u);

    ugc->removeState(*second);
    ASSERT_EQ(creations->states().size(), 1u);
    EXPECT_EQ(creations->states()[0]->uid(), first->uid());

    creations->addCategory("song");
    refresh(creations);
    EXPECT_TRUE(creations->states().empty());
}

}  // namespace

}  // namespace tidewheel::platform::sdk
