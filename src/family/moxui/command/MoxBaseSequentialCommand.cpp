#include "family/moxui/command/MoxBaseSequentialCommand.h"

#include "core/core/Error.h"

namespace tidewheel::moxui {

void MoxBaseSequentialCommand::add(Ref<IMoxExecutable> command, IMoxExecutableParameters parameters) {
    _queue.push_back({std::move(command), std::move(parameters)});
}

void MoxBaseSequentialCommand::internalExecute() {
    addCommands();
    next();
}

void MoxBaseSequentialCommand::internalDispose() {
    const auto steps = std::exchange(_queue, {});
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        step->command->dispose();
    _results.clear();
}

void MoxBaseSequentialCommand::storeCommandResult(const IMoxExecutable& command, const IMoxExecutableResult& result) {
    _results.insert_or_assign(command.id(), result);
}

IMoxExecutableParameters MoxBaseSequentialCommand::fetchCommandParameters(const IMoxExecutable& command) const {
    const auto step = std::ranges::find(_queue, &command, [](const Step& queued) { return queued.command.get(); });
    return step == _queue.end() ? IMoxExecutableParameters() : step->parameters;
}

bool MoxBaseSequentialCommand::processCommandResult(const IMoxExecutable&, const IMoxExecutableResult& result) {
    return result.success();
}

const IMoxExecutableResult* MoxBaseSequentialCommand::getCommandResult(const QString& id) const {
    const auto found = _results.find(id);
    return found == _results.end() ? nullptr : &found->second;
}

void MoxBaseSequentialCommand::next() {
    if (_queue.empty()) {
        sequentialCommandFinished(true);
        return;
    }
    const auto command = _queue.front().command;
    listenTo(command, MoxCommandEvent::COMMAND_EXECUTED,
             [this](const MoxCommandEvent& event) { onStepExecuted(event); });
    try {
        command->execute(fetchCommandParameters(*command));
    } catch (...) {
        // The step will never end by itself, and start-up or the busy banner may be waiting for this group.
        reportCurrentException();
        if (!_queue.empty() && _queue.front().command == command)
            onStepExecuted(MoxCommandEvent(MoxCommandEvent::COMMAND_EXECUTED, {}, MoxFlagResult{false}));
    }
}

void MoxBaseSequentialCommand::onStepExecuted(const MoxCommandEvent& event) {
    if (!isPending())
        return;
    const auto command = _queue.front().command;
    storeCommandResult(*command, event.result());
    const bool goOn = processCommandResult(*command, event.result());
    if (!isPending())
        return;
    _queue.pop_front();
    if (goOn)
        next();
    else
        sequentialCommandFinished(false);
}

}  // namespace tidewheel::moxui
