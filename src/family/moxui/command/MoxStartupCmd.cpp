#include "family/moxui/command/MoxStartupCmd.h"

#include "family/moxui/command/SynchCommands.h"
#include "family/moxui/command/group/AccountStartupCommands.h"
#include "family/moxui/command/group/ProfileGroupCommands.h"
#include "family/moxui/command/marketing/MarketingStartupCommands.h"
#include "family/moxui/command/service/MarketCommands.h"
#include "family/moxui/command/service/MoxDeviceRegisterCmd.h"
#include "family/moxui/command/service/ProfileCommands.h"
#include "family/moxui/parent/config/SDKConfigProperty.h"
#include "family/moxui/parent/model/AccountModel.h"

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
    if (command.id() == MoxAccountStartupCmd::ID) {
        dispatchEvent(MoxStartupEvent(MoxStartupEvent::ACCOUNT_STARTUP_COMPLETE));
        addProfileCommands();
    }
    return command.id() != MoxSynchStartupCmd::ID || result.success();
}

void MoxStartupCmd::addProfileCommands() {
    if (!getAccountModel()->isGuest())
        add(make<MoxSynchProfilesCmd>());
    add(make<MoxProfileGetAllCmd>());
    add(make<MoxProfileCredentialCmd>());
    // A gateway may take a long while over the queue, and the child should not wait for it.
    add(make<MoxSynchLocalCmd>(), MoxSynchLocalParameters{.inBackground = true});
    add(make<MoxSynchStartupCmd>());
}

}  // namespace tidewheel::moxui
