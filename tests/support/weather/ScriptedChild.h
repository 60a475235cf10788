#pragma once

// A child who plays the three games with taps and drags alone, and who errs and asks for help when told to.

#include "drive/Driver.h"
#include "framework/cubbyhub/SDKLevellingData.h"

namespace tidewheel::games::zumi::weather {

class ScriptedChild : public Object {
public:
    struct Round {
        int mistakes = 0;  // made as early as the game offers a wrong answer
        bool asksForHint = false;
        bool answersRightAfterHints = false;  // asks for a hint before each right answer, and answers as it ends
    };

    enum class Answer { Right, Wrong };

    explicit ScriptedChild(Driver* driver) : _driver(driver) {}

    // From the level selection into game 1, 2 or 3, listening to its intro.
    void enter(int game);
    // Waits until the game asks something, answers to the end of the round, and returns how the game judged it.
    cubbyhub::SDKRoundData play(Round round);
    void waitForQuestion();
    void waitForLevelSelection();
    bool seesLevelSelection() const;
    // Gives one right answer, in whichever game is on; false when nothing is asked at this instant.
    bool answerIfAsked();
    // Whether the last round played completed the game's last group, so that the game ends and starts afresh.
    bool hasCompletedGame() const { return _hasCompletedGame; }

private:
    // A tap, or with `to` a drag.
    struct Move {
        QPointF at;
        std::optional<QPointF> to;
    };

    // None while the game takes no such answer.
    std::optional<Move> nextMove(Answer answer);
    std::optional<Move> pickPhoto(Answer answer) const;
    std::optional<Move> pickGarment(Answer answer) const;
    std::optional<Move> pickSticker(Answer answer);
    std::optional<Move> tapOn(DisplayObject& object) const;
    void scrollIntoView(DisplayObject& sticker, DisplayObject& strip);
    void perform(const Move& move);
    void hear(const QString& sound, const std::function<void()>& action);

    Ref<Driver> _driver;
    int _game = 0;
    std::optional<cubbyhub::SDKRoundData> _judged;
    bool _hasCompletedGame = false;
};

}  // namespace tidewheel::games::zumi::weather
