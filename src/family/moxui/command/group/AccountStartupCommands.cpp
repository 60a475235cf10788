#include "family/moxui/command/group/AccountStartupCommands.h"

#include "family/moxui/command/service/AccountCommands.h"
#include "family/moxui/command/service/GuestCommands.h"
#include "family/moxui/parent/utils/ParentContext.h"

namespace tidewheel::moxui {

void MoxAccountCheckAutoLoginCmd::addCommands() {
    add(make<MoxAccountRetrieveCmd>());
}

bool MoxAccountCheckAutoLoginCmd::processCommandResult(const IMoxExecutable&, const IMoxExecutableResult& result) {
    if (const auto* bound = result.find<MoxAccountRetrieveResult>()) {
        _account = bound->account();
        _accountToken = bound->accountToken();
        if (!_accountToken) {
            add(make<MoxAccountLastLoggedCmd>());
            return true;
        }
    } else if (const auto* stored = result.find<MoxAccountLastLoggedResult>()) {
        _account = stored->account();
        _accountToken = stored->accountToken();
    }
    return result.success();
}

void MoxAccountCredentialCmd::addCommands() {
    add(make<MoxAccountCheckAutoLoginCmd>());
}

bool MoxAccountCredentialCmd::processCommandResult(const IMoxExecutable&, const IMoxExecutableResult& result) {
    if (const auto* found = result.find<MoxAccountCheckAutoLoginResult>()) {
        _account = found->account;
        _accountToken = found->accountToken;
        if (!found->authenticated()) {
            add(make<MoxGuestCredentialCmd>());
            return true;
        }
    } else if (const auto* guest = result.find<MoxGuestCredentialResult>()) {
        _accountToken = guest->accountToken;
    }
    return result.success();
}

void MoxAccountGuestCredentialCmd::addCommands() {
    add(make<MoxGuestCredentialCmd>());
}

bool MoxAccountGuestCredentialCmd::processCommandResult(const IMoxExecutable&, const IMoxExecutableResult& result) {
    if (const auto* guest = result.find<MoxGuestCredentialResult>(); guest && guest->accountToken)
        add(make<MoxAccountRegisterCmd>(), MoxAccountRegisterParameters{guest->accountToken->token()});
    return result.success();
}

void MoxAccountStartupCmd::addCommands() {
    add(make<MoxAccountCredentialCmd>());
}

bool MoxAccountStartupCmd::processCommandResult(const IMoxExecutable& command, const IMoxExecutableResult& result) {
    if (command.id() == MoxAccountGuestCredentialCmd::ID)
        return result.success();

    // No password is ever stored, so an account that comes without a token cannot be resumed.
    const auto* credentials = result.find<MoxAccountCredentialResult>();
    if (credentials && credentials->accountToken)
        add(make<MoxAccountRegisterCmd>(), MoxAccountRegisterParameters{credentials->accountToken->token()});
    else if (credentials || !result.success())
        add(make<MoxAccountGuestCredentialCmd>());
    return true;
}

void MoxAccountStartupCmd::sequentialCommandFinished(bool success) {
    MoxCommonContext::dispatch(MoxStartupEvent(MoxStartupEvent::ACCOUNT_STARTUP_COMPLETE));
    MoxBaseSequentialCommand::sequentialCommandFinished(success);
}

}  // namespace tidewheel::moxui
