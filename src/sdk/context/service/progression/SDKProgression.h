#pragma once

// A child's progress on one round, and the two summaries that the parents' area shows.

#include "sdk/context/service/element/SDKElementProgression.h"

namespace tidewheel::platform::sdk {

struct ProgressionProperty {
    static constexpr auto ELEMENT_PROGRESSION_DEFINITION_ID = "element_progression_id";
    static constexpr auto HASH = "hash";
    static constexpr auto DATE = "date";
    static constexpr auto PROFILE_ID = "profile_id";
    static constexpr auto NB_SUCCESS = "nb_success";
    static constexpr auto NB_ATTEMPT = "nb_attempt";
    static constexpr auto NB_COMPLETED = "nb_completed";
    static constexpr auto TIME_PLAYED = "time_played";
    static constexpr auto SUCCEEDED = "succeeded";
    static constexpr auto COMPLETED = "completed";
    static constexpr auto COMPLETED_AT = "completed_at";
    static constexpr auto CREATED_AT = "created_at";
    static constexpr auto UPDATED_AT = "updated_at";
    static constexpr auto PROGRESSION_NAME = "progression_name";
    // The round's own record is nested under one of these two.
    static constexpr auto ELEMENT_PROGRESSION = "element_progression";
    static constexpr auto _ELEMENT_PROGRESSION = "_element_progression";

    static inline const QStringList DYNAMIC_PROPERTIES{NB_SUCCESS, NB_ATTEMPT, NB_COMPLETED, TIME_PLAYED,
                                                       SUCCEEDED,  COMPLETED,  COMPLETED_AT};
};

// Shows its record as it was when last given, although saves go on to change that record in the store.
class SDKProgression : public RecordView {
    using Field = ProgressionProperty;

public:
    explicit SDKProgression(const Value& record) : RecordView(record.shallowCopy()), _data(record) {}

    QString profileId() const { return text(Field::PROFILE_ID); }
    QString elementProgressionDefinitionId() const { return text(Field::ELEMENT_PROGRESSION_DEFINITION_ID); }
    // Null for a record that names no round.
    const Ref<ISDKElementProgressionDefinition>& elementProgressionDefinition() const { return _round; }
    QString hash() const { return _round ? _round->hash() : QString(); }
    QString progressionName() const { return _round ? _round->progressionName() : QString(); }
    int nbSuccess() const { return integer(Field::NB_SUCCESS); }
    int nbAttempt() const { return integer(Field::NB_ATTEMPT); }
    int nbCompleted() const { return integer(Field::NB_COMPLETED); }
    // In seconds.
    int timePlayed() const { return integer(Field::TIME_PLAYED); }
    // These two tell of the last attempt.
    bool succeeded() const { return truth(Field::SUCCEEDED); }
    bool completed() const { return truth(Field::COMPLETED); }
    std::optional<QDateTime> completedAt() const { return date(Field::COMPLETED_AT); }
    std::optional<QDateTime> createdAt() const { return date(Field::CREATED_AT); }
    std::optional<QDateTime> updatedAt() const { return date(Field::UPDATED_AT); }

    // True when there was no record before, or a dynamic property has changed.
    bool inject(const Value& record);
    // The record last given, not a copy.
    const Value& serialize() const { return _data; }
    QString toString() const;

private:
    friend class SDKProgressionFactory;

    void setElementProgressionDefinition(Ref<ISDKElementProgressionDefinition> round) { _round = std::move(round); }

    Value _data;
    Ref<ISDKElementProgressionDefinition> _round;
};

using ISDKProgression = SDKProgression;

// Keeps the current child's records, one object for each round id.
class SDKProgressionFactory : public IdentityFactory<SDKProgression> {
public:
    explicit SDKProgressionFactory(
        Ref<ISDKElementProgressionDefinitionFactory> rounds = make<SDKElementProgressionDefinitionFactory>())
        : _rounds(std::move(rounds)) {}

    Ref<ISDKProgression> create(const Value& record) override;
    // A new object that is not kept, for a record that may be a sibling's.
    Ref<ISDKProgression> createDetached(const Value& record);
    Ref<ISDKElementProgressionDefinition> getElementProgressionDefinitionByHash(const QString& hash) const {
        return _rounds->getByHash(hash);
    }

private:
    Ref<ISDKProgression> linked(Ref<SDKProgression> progression);

    Ref<ISDKElementProgressionDefinitionFactory> _rounds;
};

using ISDKProgressionFactory = SDKProgressionFactory;

struct CrossProgressionProperty {
    static constexpr auto ELEMENT_ID = "element_id";
    static constexpr auto GRADE_ID = "grade_id";
    static constexpr auto NB_ATTEMPTS = "nb_attempts";
    static constexpr auto NB_SUCCESS = "nb_success";
    static constexpr auto PROFILE_PERCENTILE = "profile_percentile";
};

// How children of the same age did on one level of one game.
class SDKCrossProgression : public RecordView {
    using Field = CrossProgressionProperty;

public:
    using RecordView::RecordView;

    int elementId() const { return integer(Field::ELEMENT_ID); }
    int gradeId() const { return integer(Field::GRADE_ID); }
    int nbAttempts() const { return integer(Field::NB_ATTEMPTS); }
    int nbSuccess() const { return integer(Field::NB_SUCCESS); }
};

using ISDKCrossProgression = SDKCrossProgression;

struct ProfileElementProgressionProperty {
    static constexpr auto ELEMENT_ID = "element_id";
    static constexpr auto GRADE_ID = "grade_id";
    static constexpr auto TOTAL_PROGRESSIONS = "total_progressions";
    static constexpr auto NB_PROFILES_VALUES = "nb_profile_values";
    static constexpr auto NB_COMPLETED = "nb_completed";
};

// How much of one level of one game a child has completed.
class SDKProfileElementProgression : public RecordView {
    using Field = ProfileElementProgressionProperty;

public:
    SDKProfileElementProgression(int profileId, Value record) : RecordView(std::move(record)), _profileId(profileId) {}

    int profileId() const { return _profileId; }
    int elementId() const { return integer(Field::ELEMENT_ID); }
    int gradeId() const { return integer(Field::GRADE_ID); }
    // The number of rounds in the level.
    int totalProgressions() const { return integer(Field::TOTAL_PROGRESSIONS); }
    int nbProfileValues() const { return integer(Field::NB_PROFILES_VALUES); }
    int nbCompleted() const { return integer(Field::NB_COMPLETED); }

private:
    int _profileId;
};

using ISDKProfileElementProgression = SDKProfileElementProgression;

}  // namespace tidewheel::platform::sdk
