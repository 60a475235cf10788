#pragma once

// The account operations of the parents' area that take more than one step.

#include "family/moxui/command/MoxBaseSequentialCommand.h"
#include "family/moxui/command/service/AccountCommands.h"

namespace tidewheel::moxui {

struct MoxAccountRefreshParameters {
    // False also pushes the offline queue.
    bool accountLogged = true;
};

// Brings everything that hangs off the session's account up to date, behind the busy banner: its children, the
// current child, and the data needed offline.
class MoxAccountRefreshCmd : public MoxBaseSequentialCommand {
public:
    static constexpr auto ID = MoxCommandGroup::ACCOUNT_REFRESH_COMMAND;
    MoxAccountRefreshCmd() : MoxBaseSequentialCommand(ID) {}

private:
    void internalExecute() override;
    void addCommands() override;
    void sequentialCommandFinished(bool success) override;
};

using MoxAccountCreateAndRegisterParameters = MoxAccountCredentials;

struct MoxAccountCreateAndRegisterResult {
    // The register step's for a new account, the sign-in's for one that existed. Either may itself be a failure.
    std::optional<IMoxExecutableResult> result;

    bool success() const { return result.has_value(); }
};

// Creates an account and makes it the session's; signs in instead when the address already has one.
class MoxAccountCreateAndRegisterCmd : public MoxBaseSequentialCommand {
public:
    using Result = MoxAccountCreateAndRegisterResult;
    static constexpr auto ID = MoxCommandGroup::ACCOUNT_CREATE_AND_REGISTER_COMMAND;
    MoxAccountCreateAndRegisterCmd() : MoxBaseSequentialCommand(ID) {}

private:
    void addCommands() override;
    bool processCommandResult(const IMoxExecutable& command, const IMoxExecutableResult& result) override;
    void sequentialCommandFinished(bool success) override;
};

}  // namespace tidewheel::moxui
