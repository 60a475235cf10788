/*
 * Gives a module its platform context and first fills the two slots that this needs, if they are
 * still empty.
 */
#include "sdk/SDK.h"

#include "sdk/SDKImplementationsConfig.h"
#include "sdk/context/config/SDKPlatformContextConfigFactory.h"

namespace tidewheel::platform::sdk {

Ref<ISDKContext> SDK::getContext(const SDKModuleInfo& module) {
    sdkLog().debug(getSignature());
    if (!SDKImplementationsConfig::contextConfigFactory())
        SDKImplementationsConfig::setContextConfigFactory(make<SDKPlatformContextConfigFactory>());
    // A manager set earlier stays in place, and later calls reach the same one with the contexts
    // it holds.
    if (!SDKImplementationsConfig::contextsManager())
        SDKImplementationsConfig::setContextsManager(make<SDKPlatformContextsManager>());
    return SDKImplementationsConfig::contextsManager()->getContext(module);
}

QString SDK::getSignature() {
    const QString rule(28, '-');
    return QStringList{"SDK pre-release:", rule, "Version:" + SDKVersion::getVersion(), rule}.join('\n');
}

}  // namespace tidewheel::platform::sdk
