/*
 * Plays the games through the driver: it reads the state of the running level to know the answer,
 * but gives it only by taps and drags. enter() opens a game and subscribes to its levelling
 * events, which fill `_judged` and `_hasCompletedGame`; play() then waits, picks a move and
 * performs it until `_judged` is set, so enter() has to come first. nextMove() lets the picker for
 * the current game look for an answer, and an empty result doubles as the sign that none can be
 * given at the moment.
 */
#include "support/weather/ScriptedChild.h"

#include "core/core/Error.h"
#include "framework/cubbyhub/AbstractSDKLevellingGame.h"
#include "framework/cubbyhub/SDKUtils.h"
#include "framework/shared/display/ScreenShield.h"
#include "weather/levels/level1/Level1.h"
#include "weather/levels/level2/utils/factories/SeasonModelFactory.h"
#include "weather/levels/level3/utils/Vocabulary.h"

namespace tidewheel::games::zumi::weather {

using cubbyhub::SDKLevellingDataEvent;
using shared::ScreenShield;

namespace {

// An intro, or a reward with its voices, takes well under this.
constexpr double LONGEST_WAIT = 90'000;
constexpr double THINKING_TIME = 1200;
constexpr double SWIPE = 150;
// Mistakes count as well, since each turn of the loop in play() uses one up.
constexpr int MOST_ANSWERS = 15;
// In the order of the games, because play() looks its sound up with `_game - 1`.
constexpr std::array WRONG_ANSWER_SOUNDS{"image_disabled", "bad_sfx", "L3_wrong"};

// Needs a running level with a scene. nextMove() checks that with isPlaying() before it calls a
// picker.
Clip& scene() {
    return *WeatherLevel::instance()->scene();
}

// Once a game has ended, its level is gone.
bool isPlaying() {
    const auto level = WeatherLevel::instance();
    return level && level->scene() && level->scene()->stage();
}

// A season has one wrong item for each place, and whatever else is shown there fits.
bool fitsSeason(CharacterModel& season, const BodyPart& place, const Clip& shown) {
    season.setReplacableItem(place.id());
    return shown.currentLabel() != place.accessoryValue().keyFrame;
}

}  // namespace

// After a few launches the prompt to rate the game may cover it, and a parent answers "later".
void ScriptedChild::waitForLevelSelection() {
    // Empty while the button is missing or cannot be touched, so a prompt that is not yet within
    // reach does not end the wait.
    const auto askedToRate = [&] {
        const auto later = _driver->find("rateBox.btnRateLater");
        return later ? _driver->touchablePoint(*later) : std::nullopt;
    };
    _driver->waitUntil(
        "the level selection", [&] { return seesLevelSelection() || askedToRate(); }, LONGEST_WAIT);
    // The wait ends for either of two reasons, so the prompt is looked for once more. Once it is
    // answered, the level selection gets a full wait of its own.
    if (const auto later = askedToRate()) {
        _driver->tap(*later);
        _driver->waitUntil(
            "the level selection", [&] { return seesLevelSelection(); }, LONGEST_WAIT);
    }
}

// The button of the first game stands for the whole screen. One that exists but cannot be touched
// counts as not seen.
bool ScriptedChild::seesLevelSelection() const {
    const auto button = _driver->find("lvl1Btn");
    return button && _driver->touchablePoint(*button);
}

bool ScriptedChild::answerIfAsked() {
    if (!isPlaying())
        return false;
    // Taken from the running level, so this works without a call of enter().
    _game = WeatherLevel::instance()->level();
    const auto move = nextMove(Answer::Right);
    if (move)
        perform(*move);
    return move.has_value();
}

void ScriptedChild::enter(int game) {
    _game = game;
    waitForLevelSelection();
    const auto levelling = as<cubbyhub::AbstractSDKLevellingGame>(cubbyhub::SDKUtils::game())->getLevellingData();
    // Clears what an earlier enter() left here, so that listeners do not pile up.
    levelling->removeEventListeners(this);
    for (const char* type : {SDKLevellingDataEvent::ROUND_COMPLETE, SDKLevellingDataEvent::GROUP_COMPLETE,
                             SDKLevellingDataEvent::LEVEL_COMPLETE})
        levelling->addEventListener(type, this, [this](const SDKLevellingDataEvent& end) {
            // Each of the three events overwrites both fields, so the last to arrive decides.
            _judged = end.lastRound();
            _hasCompletedGame = end.type() == SDKLevellingDataEvent::LEVEL_COMPLETE;
        });

    hear("click_tango", [&] { _driver->tap(QString("lvl%1Btn").arg(game)); });
}

void ScriptedChild::waitForQuestion() {
    // Twice, because the shield drops for a moment between some voices.
    do {
        _driver->waitUntil(
            "a question", [&] { return nextMove(Answer::Right).has_value(); }, LONGEST_WAIT);
        _driver->wait(THINKING_TIME);
    } while (!nextMove(Answer::Right));
}

// Each turn gives one answer. With `mistakes` at 2, the first two turns on which a wrong answer is
// on offer err and go back to waiting, and the others answer right. Where no wrong answer is on
// offer, the turn answers right and the mistakes are kept for later.
cubbyhub::SDKRoundData ScriptedChild::play(Round round) {
    // Otherwise the verdict on the round before would end the loop at once.
    _judged.reset();
    _hasCompletedGame = false;
    if (round.asksForHint) {
        waitForQuestion();
        hear("hint", [&] { _driver->tap("btnHelp"); });
    }
    for (int answers = 0; !_judged; ++answers) {
        if (answers == MOST_ANSWERS)
            throw Error("right answers do not end the round");
        waitForQuestion();
        if (const auto mistake = nextMove(Answer::Wrong); mistake && round.mistakes > 0) {
            --round.mistakes;
            hear(WRONG_ANSWER_SOUNDS.at(std::size_t(_game - 1)), [&] { perform(*mistake); });
            continue;
        }
        if (round.answersRightAfterHints) {
            hear("hint", [&] { _driver->tap("btnHelp"); });
            _driver->waitUntil(
                "the hint to end", [&] { return nextMove(Answer::Right).has_value(); }, LONGEST_WAIT);
        }
        // value() throws if the game has stopped taking answers since the last look.
        perform(nextMove(Answer::Right).value());
        // A right answer either ends the round or leads to a further question, and both end the
        // wait.
        _driver->waitUntil(
            "the answer to count", [&] { return _judged || nextMove(Answer::Right); }, LONGEST_WAIT);
    }
    return *_judged;
}

void ScriptedChild::hear(const QString& sound, const std::function<void()>& action) {
    // Sets aside what was heard earlier, so that an old playing of the same sound does not pass
    // for the new one.
    _driver->takeHeard();
    action();
    _driver->waitUntil(
        sound, [&] { return !_driver->heard().filter(sound).isEmpty(); }, LONGEST_WAIT);
}

void ScriptedChild::perform(const Move& move) {
    if (move.to)
        _driver->drag(move.at, *move.to);
    else
        _driver->tap(move.at);
}

// Remembers nothing between calls and looks at the live scene each time. It is more than a query:
// in the sticker game a call may swipe the strip, even when it serves as the condition of a wait.
std::optional<ScriptedChild::Move> ScriptedChild::nextMove(Answer answer) {
    if (ScreenShield::isUp() || !isPlaying())
        return std::nullopt;
    return _game == 1 ? pickPhoto(answer) : _game == 2 ? pickGarment(answer) : pickSticker(answer);
}

std::optional<ScriptedChild::Move> ScriptedChild::tapOn(DisplayObject& object) const {
    const auto point = _driver->touchablePoint(object);
    // The empty second point is what makes perform() tap instead of drag.
    return point ? std::optional(Move{*point, std::nullopt}) : std::nullopt;
}

std::optional<ScriptedChild::Move> ScriptedChild::pickPhoto(Answer answer) const {
    for (const auto& photo : as<Level1>(WeatherLevel::instance())->currentDifficulty()->roundPictures()) {
        Clip& holder = *photo->container();
        // A photo without a click listener takes no answer now and is passed over.
        if (holder.hasEventListener(MouseEvent::CLICK) && photo->isValid() == (answer == Answer::Right))
            return tapOn(holder);
    }
    return std::nullopt;
}

std::optional<ScriptedChild::Move> ScriptedChild::pickGarment(Answer answer) const {
    static constexpr std::array GARDEN_SEASONS{"Summer", "Fall", "Winter", "Spring"};
    // Frames count from 1: frame 1 is Summer, frame 4 is Spring, and frame 5 is Summer again.
    const QString season = GARDEN_SEASONS[std::size_t(scene().child("allBG")->currentFrame() - 1) % 4];
    // The places of the background are children of the scene itself, which makes it the third
    // wearer.
    const std::pair<Clip*, Ref<CharacterModel>> wearers[] = {
        {scene().child("zumi"), SeasonModelFactory::getModel(season)},
        {scene().child("nell"), SeasonModelFactory::getModel(season)},
        {&scene(), SeasonModelFactory::getBgModel(season)}};
    for (const auto& [wearer, model] : wearers) {
        for (const BodyPart& place : model->bodyParts()) {
            Clip& shown = *wearer->child(place.instanceName());
            // The right answer is the item that does not belong to the season, and tapping one
            // that fits is the mistake.
            if (fitsSeason(*model, place, shown) == (answer == Answer::Wrong))
                return tapOn(shown);
        }
    }
    return std::nullopt;
}

// Swipes once at most. The waits that keep calling nextMove() repeat it until the sticker is
// within the strip.
void ScriptedChild::scrollIntoView(DisplayObject& sticker, DisplayObject& strip) {
    const QRectF window = strip.getBounds(&_driver->stage());
    const QPointF place = sticker.getBounds(&_driver->stage()).center();
    // The swipe moves only sideways, so a sticker above the strip is left where it is.
    if (window.contains(place) || place.y() < window.top())
        return;
    // With a strip from x = 100 to 500 and a sticker at 620, the drag runs from 300 to 150 and
    // pulls the content to the left.
    _driver->drag(window.center(), window.center() + QPointF(place.x() < window.left() ? SWIPE : -SWIPE, 0));
    _driver->wait(THINKING_TIME);
}

std::optional<ScriptedChild::Move> ScriptedChild::pickSticker(Answer answer) {
    const Clip& page = *scene().child("calendar.c");
    for (std::size_t column = 1; column <= Days::DAYS.size(); ++column) {
        Clip& day = *page.child(QString("bg%1").arg(column));
        // The day asked for is the column whose x equals that of the marker. While the marker is
        // hidden, nothing is asked.
        if (!page.child("marker")->visible() || page.child("marker")->x() != day.x())
            continue;
        // Columns count from 1 and DAYS from 0, so column 3 takes DAYS[2]. The wrong answer is the
        // same intruder on each day.
        Clip& sticker =
            *page.child(QString("sticker_") + (answer == Answer::Right ? Days::DAYS[column - 1] : "intruder"));
        const auto to = _driver->touchablePoint(day);
        if (Clip* strip = page.find("maskTouchList"); strip && to)
            scrollIntoView(sticker, *strip);
        // Looked up only now, because the scrolling may have moved the sticker.
        const auto from = _driver->touchablePoint(sticker);
        if (from && to)
            return Move{*from, to};
    }
    return std::nullopt;
}

}  // namespace tidewheel::games::zumi::weather
