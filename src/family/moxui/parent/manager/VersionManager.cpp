/*
 * Asks the platform for the published version after account start-up and decides whether the
 * update pop-up opens. The command's result is stored first, then checked against the running
 * version, the mandatory flag and the local cache.
 */
#include "family/moxui/parent/manager/VersionManager.h"

#include "core/system/NativeApplication.h"
#include "family/moxui/MoxUi.h"
#include "family/moxui/command/service/MarketCommands.h"
#include "family/moxui/parent/navigation/ScreenName.h"
#include "sdk/context/SDKContext.h"

namespace tidewheel::moxui {

namespace {

constexpr Logger logger("VersionManager");

}  // namespace

VersionManager::VersionManager() {
    MoxCommonContext::dispatcher()->addEventListener(MoxStartupEvent::ACCOUNT_STARTUP_COMPLETE, this,
                                                     &VersionManager::checkVersion, {.once = true});
}

void VersionManager::checkVersion() {
    runCommand<MoxApplicationGetVersionCmd>(MoxApplicationGetVersionParameters{currentVersion()}, this,
                                            [this](const auto& result) { onVersion(result.applicationVersion()); });
}

QString VersionManager::currentVersion() {
    return NativeApplication::instance().version();
}

void VersionManager::onVersion(Ref<sdk::ISDKApplicationVersion> version) {
    // Stored ahead of the early returns, so recentVersion() also answers for a version that opens
    // no pop-up.
    _recentVersion = version;
    // Names are tested for equality, not order: while 2.0 runs, a published 1.9 counts as new too.
    if (!version || version->name() == currentVersion()) {
        logger.info("Application up to date");
        return;
    }
    logger.warn("New version found : {0} Madantory : {1}, Current : {2}", version->name(), version->isMandatory(),
                currentVersion());
    // A cached mark silences one optional version by name; a mandatory version ignores it.
    if (!version->isMandatory() && MoxCommonContext::sdkContext()->cacheManager()->has(CACHE_KEY + version->name())) {
        logger.warn("Update version popup choosed to be hidden");
        return;
    }
    moxUi().disposeMoxUi();
    moxUi().showPopup(ScreenName::UPDATE_VERSION_POPUP);
}

}  // namespace tidewheel::moxui
