/*
 * Keeps two counts of the same progress in step: the platform's grade, step and round, and the
 * levelling data's groups and rounds. checkCurrentProgression() turns the child's highest record
 * into _currentGroup and _currentRound. roundAttempt() looks up the definition for each answer by
 * them and holds the answers until their round ends. The outcome handlers then move the counters
 * on and earn the reward, mostly before they hand over to the base class, whose chain may run
 * straight into the next round. The reward animation is slotted in ahead of the gauge's zoom.
 */
#include "framework/shared/screens/ElementLevelScreen.h"

#include "core/core/Clock.h"
#include "core/core/Text.h"
#include "framework/cubbyhub/SDKUtils.h"
#include "framework/razover/ui/RewardKidsUiDecorator.h"
#include "framework/shared/events/GameEvent.h"
#include "framework/shared/sound/SoundPlayer.h"
#include "sdk/context/model/SDKProgressionModel.h"
#include "sdk/context/service/SDKPlatformService.h"
#include "stage/tween/Tween.h"

namespace tidewheel::games::shared {
namespace {

using cubbyhub::SDKUtils;
using platform::sdk::ISDKElementProgressionDefinition;
using platform::sdk::ISDKProgression;
using razover::RazOverUiEvent;

constexpr auto REWARD_SOUND = "sounds/sfx/reward.mp3";

void trace(const QString& text, const auto&... values) {
    SDKUtils::trace(substitute(text, {Value(values)...}));
}

// Where a round lies in its game.
struct Place {
    // Its name is "STEP_2#ROUND_1".
    explicit Place(const ISDKElementProgressionDefinition& definition)
        : grade(definition.gradeId()), step(definition.progressionName().section('#', 0, 0).section('_', 1, 1).toInt()),
          round(definition.progressionName().section('#', 1, 1).section('_', 1, 1).toInt()) {}

    // Grade 2, step 2 gives (2 - 1) * 3 + 2 = group 5. getCurrentLevelId() and getCurrentStepId()
    // do the reverse.
    int group() const { return (grade - 1) * ElementLevelScreen::STEPS_PER_LEVEL + step; }
    bool endsStep() const { return round >= ElementLevelScreen::ROUNDS_PER_STEP; }

    int grade;
    int step;
    int round;
};

}  // namespace

// The element id is looked up through the member _context, as the parameter has been moved from by
// then. _context must therefore stay declared before _elementId.
ElementLevelScreen::ElementLevelScreen(int levelNum, Ref<platform::sdk::ISDKContext> context,
                                       Ref<IElementProgressionModel> progressionModel,
                                       Ref<moxcommon::IAchievementModel> achievementModel)
    : LevelScreen(levelNum), _context(std::move(context)), _progressionModel(std::move(progressionModel)),
      _achievementModel(std::move(achievementModel)), _elementId(getElementIdFromLevelId(levelNum)),
      _currentLevelIndex(levelNum - 1) {}

void ElementLevelScreen::init() {
    LevelScreen::init();
    checkCurrentProgression();

    _razOverUi = make<razover::RazOverUi>();
    _razOverUi->init(createUiDecoratators());
    _razOverUi->addEventListener(RazOverUiEvent::REWARD_FLYING_SAUCER_CLICKED, this,
                                 [this] { dispatchEvent(GameEvent(GameEvent::LOAD_REWARD_SCREEN)); });
    // Names the base's version on purpose. The override would find _levelCompleted still set after
    // the last group and play the reward again instead of zooming the gauge.
    _razOverUi->addEventListener(RazOverUiEvent::REWARD_STEP_ANIMATION_FINISHED, this,
                                 [this] { LevelScreen::zoomProgressGauge(); });
    addChild(_razOverUi);
}

void ElementLevelScreen::start() {
    LevelScreen::start();
    if (_razOverUi)
        _razOverUi->start();
}

void ElementLevelScreen::destroy() {
    LevelScreen::destroy();
    Tween::killAll();
    _pendingProgressions.clear();
    if (_razOverUi) {
        _razOverUi->removeEventListeners(this);
        _razOverUi->dispose();
    }
}

// Files the answer under the current group and round, so it must run before the outcome handlers
// change them. Without a definition the answer is not recorded, but a round that it ends still
// counts in the levelling data.
void ElementLevelScreen::roundAttempt(bool succeeded, bool completeRound) {
    trace("roundAttempt succeeded: {0} CompleteRound:{1}", succeeded, completeRound);
    // The answer that ends a round is itself always a right one.
    if (const auto definition = _progressionModel->getElementProgressionDefinitionForRound(
            _elementId, getCurrentLevelId(), getCurrentStepId(), _currentRound)) {
        // The date is that of the answer, not of the later save. A right answer within a round is
        // stored as succeeded but not completed; the answer that ends a lost round likewise; only
        // the one that ends a won round is both.
        _pendingProgressions.append(
            {definition->hash(), Clock::date(), completeRound || succeeded, completeRound && succeeded});
        trace("roundAttempt Stocking pending progression to be saved: {0}", definition->progressionName());
    }
    if (!completeRound)
        return;

    // A handler that runs during addRound() may let go of this screen or destroy it. The extra
    // reference keeps the object alive for the saves below, and the list is taken out first
    // because destroy() clears the member.
    const Ref<ElementLevelScreen> self = this;
    const QList<Attempt> attempts = std::exchange(_pendingProgressions, {});
    _levellingData->addRound("damn, it's cold today", _levelNum, _currentGroup, succeeded);
    for (const Attempt& attempt : attempts)
        _context->service()->progression()->save(attempt.hash, attempt.date, 0, attempt.succeeded, attempt.completed);
}

// Level 2 reads the key "elementIdGame2".
int ElementLevelScreen::getElementIdFromLevelId(int level) const {
    const QString key = "elementIdGame" + QString::number(level);
    if (!_context->config() || !_context->config()->has(key))
        throw Error("getElementIdFromLevelId() no " + key + " in context-config.xml !");
    return _context->config()->get(key).toInt();
}

moxcommon::Decorators ElementLevelScreen::createUiDecoratators() {
    return {make<razover::RewardKidsUiDecorator>(_flyingSaucerPositions, true)};
}

// Groups 1 to 3 give 1, groups 4 to 6 give 2, groups 7 to 9 give 3. After the last group has been
// completed _currentGroup is 10, and the answer is 0.
int ElementLevelScreen::getCurrentLevelId() const {
    if (_currentGroup >= 1 && _currentGroup <= STEPS_PER_GAME)
        return (_currentGroup - 1) / STEPS_PER_LEVEL + 1;
    trace("ERROR : getCurrentLevelId currentGroup not between 1 - 9 -> {0}", _currentGroup);
    return 0;
}

// Replaces the group that the base constructor took from the levelling data, and the stored rounds
// with it. Without a model, or without a definition for the highest record, both counters keep the
// values they had.
void ElementLevelScreen::checkCurrentProgression() {
    const auto model = _context->model();
    if (!model)
        return;
    _pendingProgressions.clear();

    const auto highest = model->progression()->getHighestProgressionForElement(_elementId);
    if (!highest) {
        trace("checkCurrentProgression  No progression yet!");
        _currentGroup = _currentRound = 1;
        _levellingData->setRounds({});
        return;
    }
    const auto definition = model->element()->getElementProgressionDefinitionByHash(highest->hash());
    if (!definition) {
        return SDKUtils::reportFatalError(
            "checkCurrentProgression Could'nt find elementDefinition for highestProgression " + highest->toString());
    }
    resumeAfter(*definition, highest->completed());

    // So that the group completes exactly when its last round on the platform is won.
    std::vector<cubbyhub::SDKRoundData> wonRounds;
    // Resuming at round 3 enters rounds 1 and 2 as won. Resuming at round 1 enters none, and the
    // call below then just empties the list.
    for (int round = 1; round < _currentRound; ++round)
        wonRounds.push_back({"fromSdkProgress_" + QString::number(round), _levelNum, _currentGroup, true});
    _levellingData->setRounds(wonRounds);

    trace("checkCurrentProgression Highest Progression: {0} Level {1}", highest->toString(), definition->gradeId());
    trace("checkCurrentProgression currentGroup: {0} currentRound: {1}", _currentGroup, _currentRound);
}

// With three grades, a completed grade 1, step 3, round 3 leads to group 4, round 1, and a
// completed grade 2, step 1, round 2 to group 4, round 3. A round not completed is played again.
void ElementLevelScreen::resumeAfter(const ISDKElementProgressionDefinition& round, bool completed) {
    Place place(round);
    // A subclass may offer fewer grades than the child's record has reached; such a record counts
    // as one in the last grade offered.
    place.grade = std::min(place.grade, maxLevels());
    if (place.grade == maxLevels() && place.step >= STEPS_PER_LEVEL && place.endsStep()) {
        // Whoever has reached the very last round plays the last grade again.
        _isGameFinished = completed;
        // For three grades this is (3 - 1) * 3 + 1 = group 7. It applies even when the last round
        // was not won; only the finished flag depends on that.
        _currentGroup = (place.grade - 1) * STEPS_PER_LEVEL + 1;
        _currentRound = 1;
    } else if (completed && place.endsStep()) {
        _currentGroup = place.group() + 1;
        _currentRound = 1;
    } else {
        _currentGroup = place.group();
        _currentRound = completed ? place.round + 1 : place.round;
    }
}

platform::sdk::RefList<ISDKProgression> ElementLevelScreen::getElementProgressions() const {
    // A copy, so the filtering leaves the model's own list as it was. The context must have a
    // model by now. Records without a definition are dropped, which lets generateCompletedSteps()
    // dereference it.
    auto records = _context->model()->progression()->progressions();
    std::erase_if(records, [this](const auto& record) {
        const auto& definition = record->elementProgressionDefinition();
        return !definition || definition->elementId() != _elementId;
    });
    return records;
}

void ElementLevelScreen::generateCompletedSteps() {
    // Starts from an empty list at every call. From here on earnReward() adds to it.
    _completedSteps.emplace();
    for (const auto& record : getElementProgressions()) {
        const Place place(*record->elementProgressionDefinition());
        // A step counts once its third round is completed. Several records may tell of the same
        // round, hence the test for duplicates.
        if (record->completed() && place.endsStep() && !_completedSteps->contains(place.group()))
            _completedSteps->append(place.group());
    }
}

void ElementLevelScreen::synchOfflineData() {
    // Listens before asking, so an answer given during the call is not missed.
    _context->addEventListener(platform::sdk::SDKContextEvent::OFFLINE_SYNCH_COMPLETED, this,
                               &ElementLevelScreen::onOfflineSynchCompleted, {.once = true});
    _context->synchOfflineData();
}

// With level 0 the overlay takes the step for the number of the reward.
void ElementLevelScreen::showMoxReward() {
    // The group has already been advanced, so one is taken off: after group 4 is won,
    // _currentGroup is 5 and the reward is number 4.
    _razOverUi->playRewardStepAnimation(_currentLevelIndex + 1, 0, _currentGroup - 1);
    SoundPlayer::playSFX(make<Sound>(REWARD_SOUND), 3);
}

void ElementLevelScreen::onRoundComplete(const Outcome& event) {
    // First, because with no voice to wait for the next round is set up inside the base's handler.
    trace("ElementLevelScreen => onRoundComplete round: {0} Succeeded :{1}", _currentRound, event.lastRound().success);
    // A lost round keeps its number, so the answers of the next try are filed under the same
    // definition.
    if (event.lastRound().success)
        ++_currentRound;
    LevelScreen::onRoundComplete(event);
}

void ElementLevelScreen::onGroupComplete(const Outcome& event) {
    trace("ElementLevelScreen => onGroupComplete group: {0}", _currentGroup);
    // Must come before the base's handler, which advances the group. After group 3 the reward
    // would otherwise go to level 2, step 1 instead of level 1, step 3.
    earnReward();
    _currentRound = 1;
    LevelScreen::onGroupComplete(event);
    synchOfflineData();
}

void ElementLevelScreen::onLevelComplete(const Outcome& event) {
    // Before the base's handler here too: once group 9 has become 10, getCurrentLevelId() gives 0.
    earnReward();
    synchOfflineData();
    LevelScreen::onLevelComplete(event);
    trace("ElementLevelScreen => onLevelComplete (Game finished)");
}

// The reward comes first; the gauge follows when its animation has finished.
void ElementLevelScreen::zoomProgressGauge() {
    // The group's flag is used up here, but _levelCompleted must stay set, as
    // onGaugeZoomComplete() still needs it to choose the end of the level.
    if (std::exchange(_groupCompleted, false) || _levelCompleted)
        showMoxReward();
    else
        LevelScreen::zoomProgressGauge();
}

// Without its listeners the overlay can finish a reward animation after the child has left and no
// longer start the gauge's zoom.
void ElementLevelScreen::onGoingBack() {
    LevelScreen::onGoingBack();
    if (_razOverUi)
        _razOverUi->removeEventListeners(this);
}

// Uses the group just won, so callers run it before the group is advanced. The list is left alone
// until generateCompletedSteps() has made it; the duplicate test matters when a finished game is
// played again.
void ElementLevelScreen::earnReward() {
    _achievementModel->rewardObtained(_elementId, getCurrentLevelId(), getCurrentStepId());
    if (_completedSteps && !_completedSteps->contains(_currentGroup))
        _completedSteps->append(_currentGroup);
}

}  // namespace tidewheel::games::shared
