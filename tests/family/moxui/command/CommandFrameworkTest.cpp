/*
 * Checks how commands start, end and are disposed of, alone and in a chain. Step writes its runs
 * and disposals into a journal that the tests compare as a whole, so a wrong order and an entry
 * too many both show. A step without an outcome as its parameter stays running until the test
 * calls end(), which allows a look at the state in between.
 */
#include "core/core/Error.h"
#include "family/moxui/command/MoxBaseSequentialCommand.h"
#include "support/core/RuntimeTest.h"

namespace tidewheel::moxui {
namespace {

using testing::ElementsAre;
using Commands = RuntimeTest;

// Ends when told to, or at once when its parameter is the outcome.
class Step : public MoxBaseCommand {
public:
    using Result = MoxFlagResult;

    Step(const QString& id, QStringList& journal) : MoxBaseCommand(id), _journal(journal) {}
    void end(bool success) { finished(Result{success}); }

private:
    void internalExecute() override {
        // A step given a text, or nothing, finds no bool and keeps running.
        _journal.append("run " + id());
        if (const auto* outcome = findParameters<bool>())
            end(*outcome);
    }
    void internalDispose() override { _journal.append("dispose " + id()); }

    // Only a reference, so a test declares its journal before the commands that write to it.
    QStringList& _journal;
};

class Chain : public MoxBaseSequentialCommand {
public:
    Chain() : MoxBaseSequentialCommand("chain") {}
    using MoxBaseSequentialCommand::add;

    std::function<void(const QString& id)> afterStep = [](const QString&) {};

private:
    // Nothing is queued here: the tests add their steps from outside, before execute() or in
    // afterStep.
    void addCommands() override {}
    bool processCommandResult(const IMoxExecutable& command, const IMoxExecutableResult& result) override {
        // Called before the verdict is returned, so a step added in it is queued while the chain
        // is still under way.
        afterStep(command.id());
        return result.success();
    }
};

TEST_F(Commands, OneHoldsItselfAndEndsOnceWithItsParametersAfterBeingDisposed) {
    QStringList journal;
    // A weak reference does not keep the step alive, so after the inner block only the command's
    // hold on itself does.
    Weak<Step> step;
    {
        const auto made = make<Step>("a", journal);
        step = made;
        made->addEventListener(MoxCommandEvent::COMMAND_EXECUTED, owner(), [&](const MoxCommandEvent& event) {
            journal.append("ended with " + std::any_cast<QString>(event.parameters()));
            // Ending again from inside the listener must not cause a second "ended with" entry.
            step.lock()->end(false);
        });
        made->execute(QString("input"));
    }
    ASSERT_FALSE(step.expired());
    step.lock()->end(true);
    EXPECT_THAT(journal, ElementsAre("run a", "dispose a", "ended with input"));
    EXPECT_TRUE(step.expired());
}

TEST_F(Commands, AFollowUpRunsAfterWhatWasQueuedAndAFailureDisposesTheRest) {
    QStringList journal;
    const auto chain = make<Chain>();
    const EventRecorder ends(chain, {MoxCommandEvent::COMMAND_EXECUTED});
    chain->add(make<Step>("a", journal), true);
    chain->add(make<Step>("b", journal), true);
    chain->afterStep = [&](const QString& id) {
        if (id == "a") {
            // Added when "a" ends, yet it runs after "b", which was already queued. Its failure
            // ends the chain, so "never" is disposed of without having run.
            chain->add(make<Step>("fails", journal), false);
            chain->add(make<Step>("never", journal), true);
        }
    };
    chain->execute();
    EXPECT_THAT(journal,
                ElementsAre("run a", "dispose a", "run b", "dispose b", "run fails", "dispose fails", "dispose never"));
    ASSERT_EQ(ends.count(), 1);
    EXPECT_FALSE(ends.last<MoxCommandEvent>().success());
}

TEST_F(Commands, AStepThatThrowsHasFailedAndItsGroupStillEnds) {
    class Broken : public MoxBaseCommand {
    public:
        Broken() : MoxBaseCommand("broken") {}
        void internalExecute() override { throw Error("The step is broken"); }
    };
    QStringList journal;
    const auto chain = make<Chain>();
    const auto first = make<Step>("a", journal);
    const EventRecorder ends(chain, {MoxCommandEvent::COMMAND_EXECUTED});
    chain->add(first);
    chain->add(make<Broken>());
    chain->execute();
    // Ending the first step starts the broken one, so the error is thrown outside the chain's
    // execute().
    first->end(true);
    EXPECT_THAT(takeUncaughtErrors(), ElementsAre("The step is broken"));
    ASSERT_EQ(ends.count(), 1);
    EXPECT_FALSE(ends.last<MoxCommandEvent>().success());
}

TEST_F(Commands, AnAbandonedGroupTakesItsRunningStepAlongAndReportsNothing) {
    QStringList journal;
    const auto chain = make<Chain>();
    const auto running = make<Step>("a", journal);
    const EventRecorder ends(chain, {MoxCommandEvent::COMMAND_EXECUTED});
    chain->add(running);
    chain->add(make<Step>("b", journal));
    chain->execute();
    chain->dispose();
    // Comes too late: the chain is gone, so neither "b" runs nor an end is reported.
    running->end(true);
    EXPECT_THAT(journal, ElementsAre("run a", "dispose b", "dispose a"));
    EXPECT_EQ(ends.count(), 0);
}

}  // namespace
}  // namespace tidewheel::moxui
