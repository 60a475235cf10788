#include "family/moxui/command/group/AccountGroupCommands.h"

#include "family/moxui/command/SynchCommands.h"
#include "family/moxui/command/group/ProfileGroupCommands.h"
#include "family/moxui/command/service/ProfileCommands.h"
#include "family/moxui/parent/manager/SynchManager.h"
#include "family/moxui/parent/utils/ParentContext.h"

namespace tidewheel::moxui {

void MoxAccountRefreshCmd::internalExecute() {
    getSynchManager()->busy();
    MoxBaseSequentialCommand::internalExecute();
}

void MoxAccountRefreshCmd::addCommands() {
    add(make<MoxSynchProfilesCmd>());
    add(make<MoxProfileGetAllCmd>());
    add(make<MoxProfileCredentialCmd>());
    if (!parameters<MoxAccountRefreshParameters>().accountLogged)
        add(make<MoxSynchLocalCmd>());
    add(make<MoxSynchStartupCmd>());
}

void MoxAccountRefreshCmd::sequentialCommandFinished(bool success) {
    getSynchManager()->notBusyAnymore();
    MoxBaseSequentialCommand::sequentialCommandFinished(success);
}

void MoxAccountCreateAndRegisterCmd::addCommands() {
    add(make<MoxAccountCreateCmd>(), parameters<MoxAccountCredentials>());
}

bool MoxAccountCreateAndRegisterCmd::processCommandResult(const IMoxExecutable&, const IMoxExecutableResult& result) {
    const auto* creation = result.find<MoxAccountCreateResult>();
    if (!creation)
        return result.success();

    if (!creation->exceptionEvent) {
        if (const auto token = creation->accountToken())
            add(make<MoxAccountRegisterCmd>(), MoxAccountRegisterParameters{token->token()});
    } else if (creation->exceptionEvent->type() == sdk::SDKExceptionEvent::ACCOUNT_ALREADY_EXIST_EXCEPTION) {
        add(make<MoxAccountAuthenticateCmd>(), parameters<MoxAccountCredentials>());
    } else {
        reportFailure(*creation->exceptionEvent);
    }
    return true;
}

void MoxAccountCreateAndRegisterCmd::sequentialCommandFinished(bool) {
    const auto* last = getCommandResult(MoxAccountRegisterCmd::ID);
    if (!last)
        last = getCommandResult(MoxAccountAuthenticateCmd::ID);
    finished(last ? Result{*last} : Result{});
}

}  // namespace tidewheel::moxui
