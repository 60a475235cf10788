/*
 * Checks the recommended apps and activities that the parent sees. A guest without a connection
 * still gets a list of apps, while a child's activities are joined from three gateway answers,
 * recommendations, progress and skills, and disappear when another child takes over.
 */
#include "family/moxui/parent/model/RecommendedModel.h"
#include "core/core/Json.h"
#include "support/family/MoxUiTest.h"

namespace tidewheel::moxui {
namespace {

using Recommendations = ScriptedMoxUiTest;

TEST_F(Recommendations, AGuestSeesTheShippedAppsAndNoActivities) {
    gateway.setCondition(Condition::Down);
    launch();
    finishWork();
    EXPECT_FALSE(getRecommendedModel()->recommendedApplicationList().empty());
    EXPECT_TRUE(getRecommendedModel()->recommendedElementList().empty());
}

TEST_F(Recommendations, ActivitiesCarrySkillAndProgressAndDoNotOutlastTheirChild) {
    scriptFamily({"Ada", "Ben"});
    gateway.script("recommendation.profile", [](const Value& request) {
        // Only the first child gets recommendations, so after the switch any activity still listed
        // would be a leftover.
        if (request["access_token"] != "token-of-1")
            return ScriptedGateway::refusal("UnknownException");
        return ScriptedGateway::success(parseJson(R"({"recommendations": [
            {"element_id": 21, "element_key": "a"}, {"element_id": 22, "element_key": "b"},
            {"element_id": 21, "element_key": "a"}]})"));
    });
    // Activity 21 has 4 of 9 on level 2 and no row for level 1, which reads as 0. Activity 22 has
    // a total of 0, which must also give 0.
    gateway.answer("progression.getElementProgressionForProfile", parseJson(R"({"profile_progressions": [
        {"element_id": 21, "grade_id": 2, "nb_completed": 4, "total_progressions": 9},
        {"element_id": 22, "grade_id": 1, "nb_completed": 0, "total_progressions": 0}]})"));
    // The first entry for 21 has no skills; the second must still be found.
    gateway.answer("element.skill", parseJson(R"({"skills": [{"element_id": 21, "skills": []},
        {"element_id": 21, "skills": [{"title": "Counting", "_skill_category": {"title": "Numbers"}}]}]})"));
    launch();
    finishWork();

    const auto activities = getRecommendedModel()->recommendedElementList();
    ASSERT_EQ(activities.size(), 3u);
    EXPECT_EQ(activities[0]->skill, "Counting");
    EXPECT_EQ(activities[0]->skillCategory, "Numbers");
    EXPECT_EQ(activities[0]->level1Progress, 0);
    EXPECT_DOUBLE_EQ(activities[0]->level2Progress, 4.0 / 9);
    EXPECT_EQ(activities[1]->level1Progress, 0);
    // Activity 21 is listed twice and stays twice in the result, but its key is asked for once.
    EXPECT_EQ(gateway.calls("element.skill").last().request["element_key"], Value::list({"a", "b"}));

    profiles()->switchProfile(profiles()->getProfileByIndex(2));
    finishWork();
    EXPECT_TRUE(getRecommendedModel()->recommendedElementList().empty());
}

}  // namespace
}  // namespace tidewheel::moxui
