/*
 * Gathers recommended applications and, for a signed-in child, recommended games with their
 * progress and first skill. The games pass through a chain of commands: the recommendations, then
 * the levels, then the skills, with the partial results travelling in a Findings value until
 * publishActivities() turns them into activities. Each chain carries the value that _fetch had at
 * its start, and a change of child raises the counter, so late answers for the previous child are
 * dropped. RECOMMENDED_UPDATED tells listeners to read again.
 */
#include "family/moxui/parent/model/RecommendedModel.h"

#include "core/core/Text.h"
#include "family/moxui/MoxUi.h"
#include "family/moxui/command/service/ProgressionCommands.h"
#include "family/moxui/command/service/RecommendedCommands.h"
#include "family/moxui/parent/model/OlloProfile.h"

namespace tidewheel::moxui {

namespace {

constexpr Logger logger("RecommendedModel");

void announceUpdate() {
    MoxCommonContext::dispatch(RecommendedEvent(RecommendedEvent::RECOMMENDED_UPDATED));
}

double completion(const sdk::RefList<sdk::ISDKProfileElementProgression>& levels, int elementId, int gradeId) {
    // The first entry for the game and level decides: 3 of 12 completed gives 0.25. A level with
    // no progressions gives 0, which avoids a division by zero, and so does one without an entry.
    for (const auto& level : levels) {
        if (level->elementId() == elementId && level->gradeId() == gradeId)
            return level->totalProgressions() > 0 ? double(level->nbCompleted()) / level->totalProgressions() : 0;
    }
    return 0;
}

Ref<sdk::ISDKElementSkillDetail> firstSkill(const sdk::RefList<sdk::ISDKElementSkills>& skills, int elementId) {
    for (const auto& entry : skills) {
        // An entry without skills is passed over, so a later one for the same game can still
        // supply the skill.
        if (entry->elementId() == elementId && !entry->skills().empty())
            return entry->skills().front();
    }
    return nullptr;
}

}  // namespace

QString DetailedRecommendedData::toString() const {
    return substitute("[DetailedRecommendedData {0} {1} {2} ]", {level1Progress, level2Progress, level3Progress});
}

RecommendedModel::RecommendedModel() {
    for (const auto* type : {MoxUiDataEvent::REFRESH_DATA_EVENT, ProfileEvent::PROFILE_SWITCH})
        MoxCommonContext::dispatcher()->addEventListener(type, this, &RecommendedModel::refresh);
}

void RecommendedModel::getElementRecommended() {
    if (isGuestProfile()) {
        fetchApplications<MoxRecommendedGetApplicationDefaultCmd>();
        return;
    }
    // The counter is captured by value, so the callback can compare the number at the start with
    // the current one.
    runCommand<MoxRecommendedGetElementProfileCmd>({}, this, [this, fetch = _fetch](const auto& result) {
        if (result.success() && fetch == _fetch)
            fetchLevels({.fetch = fetch, .games = result.recommended()});
    });
}

void RecommendedModel::getApplicationRecommended() {
    if (!isGuestProfile() && moxUi().fromMotherApp())
        fetchApplications<MoxRecommendedGetApplicationProfileCmd>();
    else
        fetchApplications<MoxRecommendedGetApplicationDefaultCmd>();
}

void RecommendedModel::refresh() {
    const auto child = getCurrentProfile();
    // Having no child counts as id -1. A refresh for the same child keeps the counter and the
    // shown activities, so answers under way remain valid. From child 7 to child 9 the counter
    // might go from 4 to 5, and answers marked 4 are then ignored.
    if (const int id = child ? child->profileId() : -1; id != _profileId) {
        _profileId = id;
        ++_fetch;
        // Cleared at once, so that the previous child's activities are not offered while the new
        // ones load.
        _activities.clear();
    }
    getElementRecommended();
    getApplicationRecommended();
}

template <class Command>
void RecommendedModel::fetchApplications() {
    runCommand<Command>({}, this, [this](const auto& result) {
        _applications = result.recommended();
        announceUpdate();
    });
}

void RecommendedModel::fetchLevels(Findings findings) {
    // Here neither levels nor skills are fetched, so the activities come out with progress 0 and
    // no skill filled in.
    if (moxUi().fromMotherApp()) {
        publishActivities(findings);
        return;
    }
    const auto child = getCurrentProfile();
    if (!child) {
        logger.error("Current profile was null!");
        // No activities follow, but listeners still get their event.
        announceUpdate();
        return;
    }
    for (const auto& game : findings.games)
        findings.elementKeys.append(game->elementKey());
    // Several recommended games may share a key. The shortened list serves both this query and the
    // one for skills.
    findings.elementKeys.removeDuplicates();

    const MoxProgressionGetElementProgressionForProfileParameters query{child->profileId(), findings.elementKeys};
    runCommand<MoxProgressionGetElementProgressionForProfileCmd>(query, this,
                                                                 [this, findings](const auto& result) mutable {
                                                                     // The callback runs on its own copy of the findings,
                                                                     // which it may extend; hence mutable.
                                                                     findings.levels = result.progressions();
                                                                     if (result.success())
                                                                         fetchSkills(findings);
                                                                 });
}

void RecommendedModel::fetchSkills(Findings findings) {
    const MoxElementSkillParameters query{findings.elementKeys};
    runCommand<MoxElementSkillCmd>(query, this, [this, findings](const auto& result) mutable {
        findings.skills = result.skills();
        // On a failure nothing is published, and the activities already held stay in place.
        if (result.success())
            publishActivities(findings);
    });
}

void RecommendedModel::publishActivities(const Findings& findings) {
    // The child may have changed during the queries for levels and skills; this one test covers
    // both.
    if (findings.fetch != _fetch)
        return;
    _activities.clear();
    for (const auto& game : findings.games)
        _activities.push_back(detail(*game, findings));
    announceUpdate();
}

Ref<DetailedRecommendedData> RecommendedModel::detail(const sdk::ISDKElementRecommended& game,
                                                      const Findings& findings) {
    const auto activity = make<DetailedRecommendedData>(game.data());
    // Without a skill both fields stay as the activity's constructor left them.
    if (const auto skill = firstSkill(findings.skills, game.elementId())) {
        activity->skill = skill->title();
        activity->skillCategory = skill->categoryTitle();
    }
    activity->level1Progress = completion(findings.levels, game.elementId(), 1);
    activity->level2Progress = completion(findings.levels, game.elementId(), 2);
    activity->level3Progress = completion(findings.levels, game.elementId(), 3);
    return activity;
}

}  // namespace tidewheel::moxui
