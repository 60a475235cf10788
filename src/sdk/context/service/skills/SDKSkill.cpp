/*
 * Builds skills together with their categories and grades, and writes all three out as text. Both
 * text forms of a skill start from the same heading.
 */
#include "sdk/context/service/skills/SDKSkill.h"

namespace tidewheel::platform::sdk {

QString SDKSkillCategory::toString() const {
    // All values go into one arg call, which fills the places in a single pass, so a title that
    // contains %4 is left as it is.
    return QString("[SDKSkillCategory {id:%1, name:%2, title:%3, description:%4, culture:%5}]")
        .arg(id(), name(), title(), description(), culture());
}

QString SDKSkillGrade::toString() const {
    return QString("[SDKSkillGrade {id:%1, gradeId:%2, skillId:%3, name:%4, orderNum:%5}]")
        .arg(id(), gradeId(), skillId(), name(), orderNum());
}

// Goes through the grades in order and returns the first match, or null when none has that id.
Ref<ISDKSkillGrade> SDKSkill::getGradeById(const QString& id) const {
    for (const auto& grade : _grades) {
        if (grade->id() == id)
            return grade;
    }
    return nullptr;
}

QString SDKSkill::toString() const {
    return heading() + "category:" + _category->toString() + ", grades:" + textForms(_grades).join(',') + "}]";
}

QString SDKSkill::dump() const {
    QStringList lines{heading(), "category:" + _category->toString() + ", ", "grades:"};
    for (const auto& grade : _grades)
        lines.append("---" + grade->toString());
    // The lines are parted by carriage returns, not line feeds.
    return lines.join('\r') + "\r]";
}

QString SDKSkill::heading() const {
    // Leaves the bracket and brace open for the caller to go on writing.
    return QString("[SDKSkill {id:%1, name:%2, title:%3, categoryId:%4, ").arg(id(), name(), title(), categoryId());
}

Ref<ISDKSkill> SDKSkillFactory::create(const Value& record) {
    return make<SDKSkill>(record, _categories->create(record[SkillProperty::SKILL_CATEGORY]),
                          _grades->createAll(record[SkillProperty::SKILL_GRADES]));
}

}  // namespace tidewheel::platform::sdk
