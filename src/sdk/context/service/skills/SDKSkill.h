/*
 * Gives typed access to the records of the skill catalogue. The factory first has the nested
 * category and grade records turned into objects, and then joins them to the skill. Each object
 * keeps a shallow copy of its record, so a field replaced later in the original doesn't show,
 * while nested values are still shared with it.
 */
#pragma once

// The skill catalogue: a skill belongs to a category and has a grade for each level.

#include "sdk/context/service/Records.h"

namespace tidewheel::platform::sdk {

struct SkillCategoryProperty {
    static constexpr auto NAME = "name";
    static constexpr auto ID = "id";
    static constexpr auto TITLE = "title";
    static constexpr auto DESCRIPTION = "description";
    static constexpr auto CULTURE = "culture";
};

class SDKSkillCategory : public RecordView {
    using Field = SkillCategoryProperty;

public:
    explicit SDKSkillCategory(const Value& record) : RecordView(record.shallowCopy()) {}

    QString name() const { return text(Field::NAME); }
    QString title() const { return text(Field::TITLE); }
    // Ids are kept as text throughout the catalogue, so they are compared as strings.
    QString id() const { return text(Field::ID); }
    QString description() const { return text(Field::DESCRIPTION); }
    QString culture() const { return text(Field::CULTURE); }
    QString toString() const;
};

struct SkillGradeProperty {
    static constexpr auto SKILL_ID = "skill_id";
    static constexpr auto GRADE_ID = "grade_id";
    static constexpr auto NAME = "name";
    static constexpr auto ORDER_NUM = "order_num";
    static constexpr auto ID = "id";
};

// Carries three ids that are easy to mix up. A record with id 12, skill_id 3 and grade_id 5 is
// grade 12, belongs to skill 3 and stands for level 5; getGradeById finds it by 12, not by 5.
class SDKSkillGrade : public RecordView {
    using Field = SkillGradeProperty;

public:
    explicit SDKSkillGrade(const Value& record) : RecordView(record.shallowCopy()) {}

    QString skillId() const { return text(Field::SKILL_ID); }
    // The level that the grade's rounds belong to.
    QString gradeId() const { return text(Field::GRADE_ID); }
    QString name() const { return text(Field::NAME); }
    // A number in text form: convert it before sorting, since as text 10 comes before 9.
    QString orderNum() const { return text(Field::ORDER_NUM); }
    QString id() const { return text(Field::ID); }
    QString toString() const;
};

using ISDKSkillCategory = SDKSkillCategory;
using ISDKSkillGrade = SDKSkillGrade;

struct SkillProperty {
    static constexpr auto NAME = "name";
    static constexpr auto TITLE = "title";
    static constexpr auto DESCRIPTION = "description";
    static constexpr auto ID = "id";
    static constexpr auto CATEGORY_ID = "skill_category_id";
    static constexpr auto CULTURE = "culture";
    // The nested record that the factory turns into category; the raw form also stays in the
    // skill's own record.
    static constexpr auto SKILL_CATEGORY = "_skill_category";
    static constexpr auto SKILL_GRADES = "skill_grades";
};

class SDKSkill : public RecordView {
    using Field = SkillProperty;

public:
    // Takes the category and grades ready-made and doesn't read them from the record. The category
    // must not be null, because toString and dump use it without a check.
    SDKSkill(const Value& record, Ref<ISDKSkillCategory> category, RefList<ISDKSkillGrade> grades)
        : RecordView(record.shallowCopy()), _category(std::move(category)), _grades(std::move(grades)) {}

    QString name() const { return text(Field::NAME); }
    QString id() const { return text(Field::ID); }
    QString title() const { return text(Field::TITLE); }
    // Read from the skill's own field, while category()->id() comes from the nested record.
    QString categoryId() const { return text(Field::CATEGORY_ID); }
    const Ref<ISDKSkillCategory>& category() const { return _category; }
    const RefList<ISDKSkillGrade>& grades() const { return _grades; }
    // The grade with that `id`, which is not its level.
    Ref<ISDKSkillGrade> getGradeById(const QString& id) const;

    QString toString() const;
    // The same over several lines.
    QString dump() const;

private:
    // The opening part that toString and dump share, up to the category.
    QString heading() const;

    Ref<ISDKSkillCategory> _category;
    RefList<ISDKSkillGrade> _grades;
};

using ISDKSkill = SDKSkill;
using ISDKSkillFactory = IRecordFactory<ISDKSkill>;
using ISDKSkillCategoryFactory = IRecordFactory<ISDKSkillCategory>;
using ISDKSkillGradeFactory = IRecordFactory<ISDKSkillGrade>;
using SDKSkillCategoryFactory = RecordFactory<SDKSkillCategory>;
using SDKSkillGradeFactory = RecordFactory<SDKSkillGrade>;

// Keeps nothing about a record after create returns, so one factory can build any number of
// skills.
class SDKSkillFactory : public ISDKSkillFactory {
public:
    SDKSkillFactory(Ref<ISDKSkillCategoryFactory> categories, Ref<ISDKSkillGradeFactory> grades)
        : _categories(std::move(categories)), _grades(std::move(grades)) {}

    Ref<ISDKSkill> create(const Value& record) override;

private:
    // Neither factory may be null, because create calls both for each skill.
    Ref<ISDKSkillCategoryFactory> _categories;
    Ref<ISDKSkillGradeFactory> _grades;
};

}  // namespace tidewheel::platform::sdk
