/*
 * Brings together the definition of a round, a clock that pause and resume stop and restart, and
 * an outcome that the caller sets. Success and completion are set separately, and neither of them
 * stops the clock.
 */
#pragma once

// Times one attempt at a round, from its construction, and holds its outcome until it is saved.

#include "sdk/context/service/element/SDKElementProgression.h"

namespace tidewheel::platform::sdk {

class SDKStepProgression : public virtual Object {
public:
    explicit SDKStepProgression(Ref<ISDKElementProgressionDefinition> round);

    void resume();
    void pause();

    const Ref<ISDKElementProgressionDefinition>& elementProgressionDefinition() const { return _round; }
    // The round may be null, in which case this and the other names read as empty.
    QString progressionName() const { return _round ? _round->progressionName() : QString(); }
    QString hash() const { return _round ? _round->hash() : QString(); }
    QString skillCategoryName() const { return _round ? _round->skillCategoryName() : QString(); }
    QString skillGradeName() const { return _round ? _round->skillGradeName() : QString(); }
    QString skillName() const { return _round ? _round->skillName() : QString(); }
    const QDateTime& startDate() const { return _startDate; }
    // In whole seconds, without the pauses.
    int timePlayed() const;
    static int nbAttempt() { return 1; }

    bool succeeded() const { return _succeeded; }
    void setSucceeded(bool succeeded) { _succeeded = succeeded; }
    // Worked out from the date, so the flag and completedAt can't disagree.
    bool completed() const { return _completedAt.has_value(); }
    void setCompleted(bool completed);
    const std::optional<QDateTime>& completedAt() const { return _completedAt; }

private:
    Ref<ISDKElementProgressionDefinition> _round;
    QDateTime _startDate;
    // On the scale of Clock::now, in milliseconds; _startDate holds the start as a calendar date.
    double _startedAt;
    // Set only while a pause is open.
    std::optional<double> _pausedAt;
    // Holds finished pauses only; resume adds each one as it ends.
    double _pausedTotal = 0;
    bool _succeeded = false;
    std::optional<QDateTime> _completedAt;
};

using ISDKStepProgression = SDKStepProgression;

}  // namespace tidewheel::platform::sdk
