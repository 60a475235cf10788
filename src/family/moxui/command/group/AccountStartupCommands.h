#pragma once

// Signing the parent in at start-up, without asking: the account bound to this device, else the one that last signed
// in here, else the guest.

#include "family/moxui/command/MoxBaseSequentialCommand.h"
#include "sdk/context/service/account/SDKAccount.h"

namespace tidewheel::moxui {

namespace sdk = platform::sdk;

struct MoxAccountCredentialResult : MoxFlagResult {
    Ref<sdk::ISDKAccount> account;
    Ref<sdk::ISDKAccountToken> accountToken;

    bool authenticated() const { return account || accountToken; }
};

using MoxAccountCheckAutoLoginResult = MoxAccountCredentialResult;

// A group that ends with whatever credentials its steps have found.
class MoxBaseAccountCredentialCmd : public MoxBaseSequentialCommand {
public:
    using Result = MoxAccountCredentialResult;

protected:
    using MoxBaseSequentialCommand::MoxBaseSequentialCommand;

    void sequentialCommandFinished(bool success) override { finished(Result{{success}, _account, _accountToken}); }

    Ref<sdk::ISDKAccount> _account;
    Ref<sdk::ISDKAccountToken> _accountToken;
};

// The account that the platform has bound to this device, else the last one in the store.
class MoxAccountCheckAutoLoginCmd : public MoxBaseAccountCredentialCmd {
public:
    static constexpr auto ID = MoxCommandGroup::ACCOUNT_PLATFORM_AUTOLOGIN_COMMAND;
    MoxAccountCheckAutoLoginCmd() : MoxBaseAccountCredentialCmd(ID) {}

private:
    void addCommands() override;
    bool processCommandResult(const IMoxExecutable& command, const IMoxExecutableResult& result) override;
};

// What the automatic sign-in finds, else the guest's token.
class MoxAccountCredentialCmd : public MoxBaseAccountCredentialCmd {
public:
    static constexpr auto ID = MoxCommandGroup::ACCOUNT_CREDENTIAL_COMMAND;
    MoxAccountCredentialCmd() : MoxBaseAccountCredentialCmd(ID) {}

private:
    void addCommands() override;
    bool processCommandResult(const IMoxExecutable& command, const IMoxExecutableResult& result) override;
};

// Makes the guest the session's account.
class MoxAccountGuestCredentialCmd : public MoxBaseSequentialCommand {
public:
    static constexpr auto ID = MoxCommandGroup::ACCOUNT_GUEST_CREDENTIAL_COMMAND;
    MoxAccountGuestCredentialCmd() : MoxBaseSequentialCommand(ID) {}

private:
    void addCommands() override;
    bool processCommandResult(const IMoxExecutable& command, const IMoxExecutableResult& result) override;
};

// Resumes the account of the credentials found, falls back to the guest, and sends ACCOUNT_STARTUP_COMPLETE on the bus.
class MoxAccountStartupCmd : public MoxBaseSequentialCommand {
public:
    static constexpr auto ID = MoxStartupCommandId::ACCOUNT_STARTUP;
    MoxAccountStartupCmd() : MoxBaseSequentialCommand(ID) {}

private:
    void addCommands() override;
    bool processCommandResult(const IMoxExecutable& command, const IMoxExecutableResult& result) override;
    void sequentialCommandFinished(bool success) override;
};

}  // namespace tidewheel::moxui
