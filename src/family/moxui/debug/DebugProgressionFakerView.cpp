/*
 * Plays made-up rounds by calling a function that the running level provides. The function is held
 * once for the whole program, apart from the view, so it can be set before a view exists. Views
 * follow it through a signal and enable their controls only while it is set. The buttons all act
 * through attempt(), which does nothing without a function.
 */
#include "family/moxui/debug/DebugProgressionFakerView.h"

#include "core/core/Signal.h"
#include "toolkit/Ui.h"

#include <QRegularExpression>

namespace tidewheel::moxui {

using namespace toolkit;

namespace {

constexpr int ROUNDS_PER_STEP = 3;

struct Level {
    DebugProgressionFakerView::RoundAttempt roundAttempt;
    Signal<> changed;
};

Level& level() {
    static Immortal<Level> current;
    return *current;
}

}  // namespace

void DebugProgressionFakerView::setRoundAttemptFunction(RoundAttempt function) {
    // Stored before the signal goes out, since the listeners read it back.
    level().roundAttempt = std::move(function);
    level().changed.dispatch();
}

const DebugProgressionFakerView::RoundAttempt& DebugProgressionFakerView::roundAttemptFunction() {
    return level().roundAttempt;
}

DebugProgressionFakerView::DebugProgressionFakerView() {
    setTitle("Global Debug Progression Faker");
    showTitleBar();
    const Ref<Group> controls =
        ui::column({
                       ui::button("Win a round").name("btnFakeRound").onClick(this, [] { attempt(true, true); }),
                       ui::button("Make a mistake").name("btnFakeMistake").onClick(this, [] { attempt(false, false); }),
                       ui::row({
                                   ui::create<TextInput>()
                                       .as(_steps)
                                       .name("txtSteps")
                                       .prompt("Number of steps")
                                       .maxChars(3)
                                       .fillWidth(),
                                   ui::button("Win these steps")
                                       .name("btnFakeSteps")
                                       .onClick(this, &DebugProgressionFakerView::fakeSteps),
                               })
                           .style("actions"),
                   })
            .style("page");
    setContent(controls);

    const auto followLevel = [controls] { controls->setEnabled(bool(roundAttemptFunction())); };
    level().changed.add(this, followLevel);
    // The signal tells only of later changes, so the present state is applied by hand.
    followLevel();
}

void DebugProgressionFakerView::attempt(bool succeeded, bool completeRound) {
    // A copy: the round may end the level, which replaces the function.
    if (const RoundAttempt function = roundAttemptFunction())
        function(succeeded, completeRound);
}

void DebugProgressionFakerView::fakeSteps() {
    // Takes the leading number: "12a" gives 12, while an empty field, letters or "-3" match
    // nothing and give 0, so no round is played.
    const int steps = QRegularExpression("^\\s*\\d+").match(_steps->text()).captured().toInt();
    // Four steps make 12 rounds. attempt() looks the function up again for each, so if the level
    // ends midway, the rest do nothing or go to whatever function is set by then.
    for (int round = 0; round < steps * ROUNDS_PER_STEP; ++round)
        attempt(true, true);
}

}  // namespace tidewheel::moxui
