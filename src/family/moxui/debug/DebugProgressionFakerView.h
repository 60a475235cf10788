#pragma once

// The developer panel's tab that feeds made-up results to the level being played.

#include "toolkit/Navigators.h"
#include "toolkit/controls/TextInput.h"

namespace tidewheel::moxui {

class DebugProgressionFakerView : public toolkit::View {
public:
    using RoundAttempt = std::function<void(bool succeeded, bool completeRound)>;

    // The game sets it at every change of screen: empty unless the screen is a level, and the buttons are then off.
    static void setRoundAttemptFunction(RoundAttempt function);
    static const RoundAttempt& roundAttemptFunction();

    DebugProgressionFakerView();

private:
    static void attempt(bool succeeded, bool completeRound);
    void fakeSteps();

    Ref<toolkit::TextInput> _steps;
};

}  // namespace tidewheel::moxui
