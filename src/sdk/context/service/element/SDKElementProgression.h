#pragma once

// Games, which the platform calls elements, and their rounds. The factories keep one object for each game and each
// round, which the element and progression families share.

#include "sdk/context/service/Records.h"

namespace tidewheel::platform::sdk {

struct ElementProgressionDefinitionProperty {
    static constexpr auto ID = "id";
    static constexpr auto PROGRESSION_NAME = "name";
    static constexpr auto HASH = "hash";
    static constexpr auto SKILL_GRADE_ID = "skill_grade_id";
    static constexpr auto SKILL_CATEGORY_NAME = "skill_category_name";
    static constexpr auto SKILL_GRADE_NAME = "skill_grade_name";
    static constexpr auto SKILL_NAME = "skill_name";
    static constexpr auto SKILL_ID = "skill_id";
    static constexpr auto ELEMENT_NAME = "element_name";
    static constexpr auto ELEMENT_ID = "element_id";
    static constexpr auto ELEMENT_PROGRESSION_ID = "element_progression_id";
    static constexpr auto GRADE_ID = "grade_id";
    static constexpr auto GRADE_TITLE = "grade_title";
    static constexpr auto PARENT_ID = "parent_id";
    static constexpr auto PARENT_ELEMENT_PROGRESSION_ID = "parent_element_progression_id";

    static inline const QStringList DYNAMIC_PROPERTIES{};
};

// One round of a game. Progress records nest abridged copies of it, so a field keeps its last known value.
class SDKElementProgressionDefinition : public RecordView {
    using Field = ElementProgressionDefinitionProperty;

public:
    explicit SDKElementProgressionDefinition(const Value& record);

    QString id() const { return text(Field::ID); }
    int skillGradeId() const { return integer(Field::SKILL_GRADE_ID); }
    // Such as "STEP_1#ROUND_2"; unique only within a level.
    QString progressionName() const { return text(Field::PROGRESSION_NAME); }
    // What saves name the round by.
    QString hash() const { return text(Field::HASH); }
    QString skillCategoryName() const { return text(Field::SKILL_CATEGORY_NAME); }
    QString skillGradeName() const { return text(Field::SKILL_GRADE_NAME); }
    QString skillName() const { return text(Field::SKILL_NAME); }
    int skillId() const { return integer(Field::SKILL_ID); }
    int elementId() const { return integer(Field::ELEMENT_ID); }
    // The level of the game, from 1.
    int gradeId() const { return integer(Field::GRADE_ID); }
    QString gradeTitle() const { return text(Field::GRADE_TITLE); }
    const QString& parentId() const { return _parentId; }

    // True when there was no record before.
    bool inject(const Value& record);
    // The record last given, not a copy.
    const Value& serialize() const { return _lastRecord; }
    QString toString() const { return "[SDKElementProgressionDefinition " + hash() + ']'; }

private:
    Value _lastRecord;
    QString _parentId;
};

using ISDKElementProgressionDefinition = SDKElementProgressionDefinition;

class SDKElementProgressionDefinitionFactory : public IdentityFactory<SDKElementProgressionDefinition> {
public:
    Ref<ISDKElementProgressionDefinition> create(const Value& record) override;
    // For the copy that a progress record nests, which may be missing or lack its id: `roundId` then names the round.
    Ref<ISDKElementProgressionDefinition> createNested(const Value& record, const QString& roundId);
    Ref<ISDKElementProgressionDefinition> getByHash(const QString& hash) const;
};

using ISDKElementProgressionDefinitionFactory = SDKElementProgressionDefinitionFactory;

struct ElementProgressionProperty {
    static constexpr auto ACTIVE = "active";
    static constexpr auto CREATED_AT = "created_at";
    static constexpr auto EXPIRATION_DATE = "expiration_date";
    static constexpr auto ID = "id";
    static constexpr auto NAME = "name";
    static constexpr auto TITLE = "title";
    static constexpr auto ICON_URL = "icon_url";
    static constexpr auto BIG_ICON_URL = "big_icon_url";
    static constexpr auto ELEMENT_PROGRESSION_DEFINITION = "element_progression_definition";
    static constexpr auto PUBLICATION_DATE = "publication_date";
    static constexpr auto UPDATED_AT = "updated_at";

    static inline const QStringList DYNAMIC_PROPERTIES{ACTIVE, PUBLICATION_DATE, EXPIRATION_DATE};
};

// One game.
class SDKElementProgression : public RecordView {
    using Field = ElementProgressionProperty;

public:
    explicit SDKElementProgression(const Value& record) : RecordView(record.shallowCopy()) {}

    QString id() const { return text(Field::ID); }
    QString elementName() const { return text(Field::NAME); }
    QString elementTitle() const { return text(Field::TITLE); }
    // Its rounds, in the order of the last answer that listed them.
    const RefList<ISDKElementProgressionDefinition>& elementProgressionDefinition() const { return _rounds; }
    bool active() const { return truth(Field::ACTIVE); }
    std::optional<QDateTime> publicationDate() const { return date(Field::PUBLICATION_DATE); }
    std::optional<QDateTime> expirationDate() const { return date(Field::EXPIRATION_DATE); }
    QString elementIconUrl() const { return text(Field::ICON_URL); }
    QString elementBigIconUrl() const { return text(Field::BIG_ICON_URL); }

    // True when there was no record before, or a dynamic property has changed.
    bool inject(const Value& record) { return replaceRecord(record, Field::DYNAMIC_PROPERTIES); }
    QString toString() const;

private:
    friend class SDKElementProgressionFactory;

    void setElementProgressionDefinition(RefList<ISDKElementProgressionDefinition> rounds) {
        _rounds = std::move(rounds);
    }

    RefList<ISDKElementProgressionDefinition> _rounds;
};

using ISDKElementProgression = SDKElementProgression;

// A known game keeps its first title, icons and dates; only its rounds are read again.
class SDKElementProgressionFactory : public IdentityFactory<SDKElementProgression> {
public:
    explicit SDKElementProgressionFactory(
        Ref<ISDKElementProgressionDefinitionFactory> rounds = make<SDKElementProgressionDefinitionFactory>())
        : _rounds(std::move(rounds)) {}

    Ref<ISDKElementProgression> create(const Value& record) override;

private:
    Ref<ISDKElementProgressionDefinitionFactory> _rounds;
};

using ISDKElementProgressionFactory = SDKElementProgressionFactory;

}  // namespace tidewheel::platform::sdk
