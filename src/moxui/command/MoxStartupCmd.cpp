/*
 * Adds the startup commands in two stages. The marketing, device, market and account commands come
 * first; the profile commands follow once the account command has given its result, because they
 * depend on whether the account is a guest.
 */
#include "moxui/command/MoxStartupCmd.h"

#include "moxui/command/SynchCommands.h"
#include "moxui/command/group/AccountStartupCommands.h"
#include "moxui/command/group/ProfileGroupCommands.h"
#include "moxui/command/marketing/MarketingStartupCommands.h"
#include "moxui/command/service/MarketCommands.h"
#include "moxui/command/service/MoxDeviceRegisterCmd.h"
#include "moxui/command/service/ProfileCommands.h"
#include "moxui/parent/config/SDKConfigProperty.h"
#include "moxui/parent/model/AccountModel.h"

namespace tidewheel::moxui {

void MoxStartupCmd::addCommands() {
    const QString store = configText(SDKConfigProperty::STORE);
    add(make<MoxMarketingStartupCmd>(),
        MoxMarketingStartupParameters{.hasChartboost = SupportedMarkets::isChartboostSupported(store),
                                      .hasFlurry = SupportedMarkets::isFlurrySupported(store)});
    add(make<MoxDeviceRegisterCmd>());
    add(make<MoxMarketRegisterCmd>());
    add(make<MoxAccountStartupCmd>());
}

bool MoxStartupCmd::processCommandResult(const IMoxExecutable& command, const IMoxExecutableResult& result) {
    logger.debug("Startup processCommandResult {0}", command.id());
    // Looks at the id alone, so a failed account startup also brings the event and the profile
    // commands.
    if (command.id() == MoxAccountStartupCmd::ID) {
        dispatchEvent(MoxStartupEvent(MoxStartupEvent::ACCOUNT_STARTUP_COMPLETE));
        addProfileCommands();
    }
    // Only a failed MoxSynchStartupCmd gives false; a failure of any other command gives true.
    return command.id() != MoxSynchStartupCmd::ID || result.success();
}

void MoxStartupCmd::addProfileCommands() {
    // A guest gets the four commands below, any other account this one as well.
    if (!getAccountModel()->isGuest())
        add(make<MoxSynchProfilesCmd>());
    add(make<MoxProfileGetAllCmd>());
    add(make<MoxProfileCredentialCmd>());
    add(make<MoxSynchLocalCmd>());
    add(make<MoxSynchStartupCmd>());
}

}  // namespace tidewheel::moxui
