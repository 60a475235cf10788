#pragma once

// The rewards that the games offer, and how far a child has come towards each.

#include "sdk/context/service/Records.h"

namespace tidewheel::platform::sdk {

struct ElementAchievementProperty {
    static constexpr auto ACHIEVEMENT_ID = "achievement_id";
    static constexpr auto ELEMENT_ID = "element_id";
    static constexpr auto NAME = "name";
    static constexpr auto HASH = "hash";
    static constexpr auto ID = "id";
    static constexpr auto ACHIEVEMENT_DEFINITION = "achievement_definition";
};

// The fields of the record under ACHIEVEMENT_DEFINITION.
struct AchievementProperty {
    static constexpr auto ID = "id";
    static constexpr auto NAME = "name";
    static constexpr auto CATEGORY_ID = "achievement_category_id";
    static constexpr auto DEFINITION = "definition";
};

class SDKAchievement : public RecordView {
    using Field = ElementAchievementProperty;

public:
    explicit SDKAchievement(const Value& record) : RecordView(record.deepCopy()) {}

    int id() const { return integer(Field::ID); }
    int elementId() const { return integer(Field::ELEMENT_ID); }
    QString name() const { return text(Field::NAME); }
    // What saves name the achievement by.
    QString hash() const { return text(Field::HASH); }
    int categoryId() const { return record()[Field::ACHIEVEMENT_DEFINITION][AchievementProperty::CATEGORY_ID].toInt(); }

    // A new record with just these five values.
    Value serialize() const {
        return Value::record(
            {{Field::ID, id()},
             {Field::ELEMENT_ID, elementId()},
             {Field::ACHIEVEMENT_DEFINITION, Value::record({{AchievementProperty::CATEGORY_ID, categoryId()}})},
             {Field::NAME, record()[Field::NAME].optionalText()},
             {Field::HASH, record()[Field::HASH].optionalText()}});
    }
};

using ISDKAchievement = SDKAchievement;

// A known achievement keeps the values of its first record.
class SDKAchievementFactory : public IdentityFactory<SDKAchievement> {
public:
    Ref<ISDKAchievement> create(const Value& record) override {
        return findOrMake(record[ElementAchievementProperty::ID].textOr(), record);
    }
};

using ISDKAchievementFactory = SDKAchievementFactory;

struct ProfileAchievementProperty {
    static constexpr auto PROFILE_ID = "profile_id";
    static constexpr auto ACHIEVEMENT_ID = "achievement_id";
    static constexpr auto PROGRESS = "progress";
    static constexpr auto COMPLETED_AT = "completed_at";
    static constexpr auto ELEMENT_ACHIEVEMENT = "element_achievement";
};

class SDKProfileAchievement : public RecordView {
    using Field = ProfileAchievementProperty;

public:
    using RecordView::RecordView;

    // Both ids are -1 until the gateway has heard of the save: go by the hash.
    int profileId() const { return integer(Field::PROFILE_ID); }
    int achievementId() const { return integer(Field::ACHIEVEMENT_ID); }
    std::optional<QDateTime> completedAt() const { return date(Field::COMPLETED_AT); }
    // From 0 to 100, which means obtained.
    int progress() const { return integer(Field::PROGRESS); }
    QString hash() const { return hashOf(record()); }
    // The record itself, not a copy.
    const Value& serialize() const { return record(); }

    static QString hashOf(const Value& record) {
        return record[Field::ELEMENT_ACHIEVEMENT][ElementAchievementProperty::HASH].textOr();
    }
};

using ISDKProfileAchievement = SDKProfileAchievement;

}  // namespace tidewheel::platform::sdk
