/*
 * Answers questions about the skill catalogue by scanning the one list that the last answer left.
 * A refresh runs request(), and the answer comes back through onSkills, which replaces the whole
 * list. Categories are read through the skills, so one that no skill links to is not found.
 */
#pragma once

// The catalogue of skills, with their categories.

#include "sdk/context/model/SDKServiceModel.h"
#include "sdk/context/service/skills/SDKPlatformSkillService.h"

namespace tidewheel::platform::sdk {

class SDKSkillModel : public SDKListModel<ISDKSkillService, ISDKSkill> {
public:
    using SDKListModel::SDKListModel;

    // An empty answer also makes the model ready: the held mark decides, not the length.
    bool ready() const override { return _list.isHeld(); }
    const RefList<ISDKSkill>& skills() const { return _list.items(); }
    // In order of first appearance.
    RefList<ISDKSkillCategory> skillCategories() const {
        // Skills in categories 4, 7 and 4 give two links, the first skill's and then the second's.
        return distinctLinks(skills(), &ISDKSkill::categoryId, &ISDKSkill::category);
    }

    RefList<ISDKSkill> getSkillsByCategoryId(const QString& id) const {
        return findAll(skills(), &ISDKSkill::categoryId, id);
    }
    Ref<ISDKSkill> getSkillById(const QString& id) const { return findFirst(skills(), &ISDKSkill::id, id); }
    Ref<ISDKSkillCategory> getSkillCategoryById(const QString& id) const {
        return findFirst(skillCategories(), &ISDKSkillCategory::id, id);
    }
    RefList<ISDKSkillGrade> getGradesBySkillId(const QString& id) const {
        const auto skill = getSkillById(id);
        return skill ? skill->grades() : RefList<ISDKSkillGrade>();
    }

protected:
    void request() override {
        // Follow first: an answer given inside get() would otherwise be missed.
        follow(SDKSkillGetServiceEvent::SKILL_GET_COMPLETED, &SDKSkillModel::onSkills, AHEAD);
        service().get();
    }

private:
    void onSkills(const SDKSkillGetServiceEvent& event) { replaceWith(event.skills()); }
};

using ISDKSkillModel = SDKSkillModel;

}  // namespace tidewheel::platform::sdk
