#pragma once

// A command is made without arguments, executed once, and ends with one COMMAND_EXECUTED on itself, possibly before
// execute() returns. It holds itself meanwhile. Parameters and results are plain structs named after the command.

#include "appbase/component/IDisposable.h"
#include "core/core/Error.h"
#include "core/core/EventDispatcher.h"

#include <any>

namespace tidewheel::moxui {

// Any command's parameters, or none.
using IMoxExecutableParameters = std::any;

// Any command's result: a struct with a `bool success() const`.
class IMoxExecutableResult {
public:
    template <class Result>
    IMoxExecutableResult(Result result) requires std::is_member_function_pointer_v<decltype(&Result::success)>
        : _success(result.success()), _result(std::move(result)) {}

    bool success() const { return _success; }

    // Null when the result is of another class.
    template <class Result>
    const Result* find() const {
        return std::any_cast<Result>(&_result);
    }

    template <class Result>
    const Result& as() const {
        return std::any_cast<const Result&>(_result);
    }

private:
    bool _success;
    std::any _result;
};

// The result of a command that has nothing to tell but whether it succeeded.
struct MoxFlagResult {
    bool succeeded = true;

    bool success() const { return succeeded; }
};

class MoxCommandEvent : public EventKind<MoxCommandEvent> {
public:
    static constexpr auto COMMAND_EXECUTED = "commandExecuted";

    MoxCommandEvent(QString type, IMoxExecutableParameters parameters, IMoxExecutableResult result)
        : EventKind(std::move(type)), _parameters(std::move(parameters)), _result(std::move(result)) {}

    const IMoxExecutableParameters& parameters() const { return _parameters; }
    const IMoxExecutableResult& result() const { return _result; }
    bool success() const { return _result.success(); }

private:
    IMoxExecutableParameters _parameters;
    IMoxExecutableResult _result;
};

class IMoxExecutable : public virtual EventDispatcher, public virtual component::IDisposable {
public:
    virtual void execute(IMoxExecutableParameters parameters = {}) = 0;
    virtual const QString& id() const = 0;
};

// Runs a new command and hands its result to `onResult`, unless `owner` is gone by then:
//
//     runCommand<MoxProfileDeleteCmd>(MoxProfileDeleteParameters{id}, this, [this](const auto& result) { ... });
template <class Command, class Owner, class Function>
Ref<Command> runCommand(IMoxExecutableParameters parameters, Owner* owner, Function onResult) {
    const auto command = make<Command>();
    command->addEventListener(MoxCommandEvent::COMMAND_EXECUTED, owner, [=](const MoxCommandEvent& event) mutable {
        callListener(owner, onResult, event.result().as<typename Command::Result>());
    });
    command->execute(std::move(parameters));
    return command;
}

}  // namespace tidewheel::moxui
