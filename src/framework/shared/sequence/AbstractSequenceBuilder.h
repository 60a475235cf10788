/*
 * Gives moments of a game, such as its introduction or the end of a round, a factory method each,
 * which makes a new sequence or sound at every call. The defaults ignore their arguments and do
 * not return null, so RewardWrapper::setAnimManager() uses the result without a check; an override
 * has to keep to that.
 */
#pragma once

// A base for a game's builder of voice sequences. Whatever it does not override is an empty sequence.

#include "framework/shared/sequence/Sequence.h"
#include "stage/sound/Sound.h"

namespace tidewheel::games::shared {

// Virtual inheritance leaves one shared Object when a builder also derives virtually from it
// through another base.
class AbstractSequenceBuilder : public virtual Object {
public:
    virtual Ref<Sequence> getRewardSequence(Clip*) { return make<Sequence>(); }
    virtual Ref<Sequence> getTransitionSequence(Clip*) { return make<Sequence>(); }
    virtual Ref<Sequence> getIntroSequence(Clip*) { return make<Sequence>(); }
    virtual Ref<Sequence> getGoodAnswerSpeach(Clip*) { return make<Sequence>(); }
    virtual Ref<Sequence> getEndOfRoundSequence(Clip*, bool /*success*/) { return make<Sequence>(); }
    virtual Ref<Sequence> getNextRoundSequence(Clip*) { return make<Sequence>(); }
    // A default argument is taken from the static type, so a call through this base passes group 1
    // whatever default an override declares.
    virtual Ref<Sequence> getGroupTransitionSequence(Clip*, int /*group*/ = 1) { return make<Sequence>(); }
    virtual Ref<Sequence> getLevelSucessSequence(Clip*) { return make<Sequence>(); }
    virtual Ref<Sequence> getHelpSequence(Clip*) { return make<Sequence>(); }
    virtual Ref<Sequence> getValidateOverSequence(Clip*) { return make<Sequence>(); }
    virtual Ref<Sequence> getWrongPathSequence(Clip*) { return make<Sequence>(); }
    virtual Ref<Sequence> getLevelButtonRollOver(Clip*, int /*level*/) { return make<Sequence>(); }
    virtual Ref<Sequence> getReminderSequence(Clip*) { return make<Sequence>(); }
    virtual Ref<Sequence> getValidationConfirmationSequence(Clip*) { return make<Sequence>(); }
    virtual Ref<Sound> getRoundTransitionSFX() { return make<Sound>(); }
    virtual Ref<Sound> getAmbianceMusic() { return make<Sound>(); }

protected:
    // Reports an id that is not registered.
    static Ref<Object> retreiveAsset(const QString& id);

    // Progress and key lists for subclasses; the default methods neither read nor change them.
    int _currentEndOfRoundIndex = 0;
    int _currentNextRoundIndex = 0;
    int _currentWrongAnswerIndex = 0;
    QStringList _endOfRoundKeys;
    QStringList _wrongAnswerKeys;
    int _nextRoundMax = 0;
};

}  // namespace tidewheel::games::shared
