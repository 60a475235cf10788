#pragma once

// A command that runs others, one at a time, and decides after each whether and how to go on.

#include "family/moxui/command/MoxBaseCommand.h"

#include <deque>

namespace tidewheel::moxui {

using MoxCommandGroupResult = MoxFlagResult;

struct MoxStartupCommandId {
    static constexpr auto STARTUP = "startupCommand";
    static constexpr auto ACCOUNT_STARTUP = "accountStartupCommand";
    static constexpr auto STARTUP_MARKETING = "startupMarketingCommand";
};

struct MoxCommandGroup {
    static constexpr auto PROFILE_CREATE_COMMAND_GROUP = "profileCreateCommandGroup";
    static constexpr auto PROFILE_EDIT_COMMAND_GROUP = "profileEditCommandGroup";
    static constexpr auto PROFILE_CREDENTIAL_COMMAND = "profileCredentialCommand";
    static constexpr auto PROFILE_REFRESH_COMMAND = "profileRefreshCommand";
    static constexpr auto ACCOUNT_CREATE_AND_REGISTER_COMMAND = "accountCreateAndRegisterCommand";
    static constexpr auto ACCOUNT_CREDENTIAL_COMMAND = "accountCredentialCommand";
    static constexpr auto ACCOUNT_PLATFORM_AUTOLOGIN_COMMAND = "accountPlatformAutologinCommand";
    static constexpr auto ACCOUNT_REFRESH_COMMAND = "accountRefreshCommand";
    static constexpr auto ACCOUNT_GUEST_CREDENTIAL_COMMAND = "accountGuestCredentialCommand";
};

class MoxBaseSequentialCommand : public MoxBaseCommand {
public:
    using Result = MoxCommandGroupResult;

protected:
    using MoxBaseCommand::MoxBaseCommand;

    // Appends a step to the queue.
    void add(Ref<IMoxExecutable> command, IMoxExecutableParameters parameters = {});

    void internalExecute() override;
    // Disposes the running step and those that never ran.
    void internalDispose() override;

    // Queues the first steps.
    virtual void addCommands() = 0;
    virtual void storeCommandResult(const IMoxExecutable& command, const IMoxExecutableResult& result);
    // Asked just before the step runs, so its parameters can come from earlier results.
    virtual IMoxExecutableParameters fetchCommandParameters(const IMoxExecutable& command) const;
    // True goes on, false ends with failure. It may add steps. By default the step's own success decides.
    virtual bool processCommandResult(const IMoxExecutable& command, const IMoxExecutableResult& result);
    virtual void sequentialCommandFinished(bool success) { finished(MoxCommandGroupResult{success}); }

    // The result of the latest ended step with that id, or null. It lasts until the group ends.
    const IMoxExecutableResult* getCommandResult(const QString& id) const;

    template <class Command>
    const typename Command::Result* resultOf() const {
        const auto* result = getCommandResult(Command::ID);
        return result ? result->template find<typename Command::Result>() : nullptr;
    }

private:
    struct Step {
        Ref<IMoxExecutable> command;
        IMoxExecutableParameters parameters;
    };

    void next();
    void onStepExecuted(const MoxCommandEvent& event);

    // The running step stays at the front until it has been judged.
    std::deque<Step> _queue;
    std::map<QString, IMoxExecutableResult> _results;
};

}  // namespace tidewheel::moxui
