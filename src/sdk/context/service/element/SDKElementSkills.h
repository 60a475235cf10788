#pragma once

// The skills that one game trains.

#include "sdk/context/service/Records.h"

namespace tidewheel::platform::sdk {

struct ElementSkillProperty {
    static constexpr auto ELEMENT_ID = "element_id";
    static constexpr auto SKILLS_ARRAY = "skills";
    static constexpr auto NAME = "name";
    static constexpr auto ID = "id";
    static constexpr auto TITLE = "title";
    static constexpr auto DESCRIPTION = "description";
    static constexpr auto SKILL_CATEGORY_ID = "skill_category_id";
    static constexpr auto SKILL_CATEGORY_OBJECT = "_skill_category";
};

class SDKElementSkillDetail : public RecordView {
    using Field = ElementSkillProperty;

public:
    using RecordView::RecordView;

    QString id() const { return text(Field::ID); }
    QString name() const { return text(Field::NAME); }
    QString title() const { return text(Field::TITLE); }
    QString description() const { return text(Field::DESCRIPTION); }
    QString categoryid() const { return text(Field::SKILL_CATEGORY_ID); }
    QString categoryName() const { return categoryText(Field::NAME); }
    QString categoryTitle() const { return categoryText(Field::TITLE); }
    QString categoryDescription() const { return categoryText(Field::DESCRIPTION); }

private:
    QString categoryText(const QString& field) const { return record()[Field::SKILL_CATEGORY_OBJECT][field].textOr(); }
};

using ISDKElementSkillDetail = SDKElementSkillDetail;

class SDKElementSkills : public RecordView {
public:
    explicit SDKElementSkills(const Value& record)
        : RecordView(record), _skills(makeEach<SDKElementSkillDetail>(record[ElementSkillProperty::SKILLS_ARRAY])) {}

    int elementId() const { return integer(ElementSkillProperty::ELEMENT_ID); }
    const RefList<ISDKElementSkillDetail>& skills() const { return _skills; }

private:
    RefList<ISDKElementSkillDetail> _skills;
};

using ISDKElementSkills = SDKElementSkills;

}  // namespace tidewheel::platform::sdk
