#pragma once

// The entry of the platform client.

#include "sdk/context/SDKContextsManager.h"
#include "sdk/utils/SDKLogger.h"

namespace tidewheel::platform::sdk {

struct SDKInfo {
    static constexpr auto version = "1.2.6";
};

struct SDKVersion {
    static QString getVersion() { return SDKInfo::version; }
};

struct SDK {
    // The context that serves the module. Without launch parameters every call makes a new one, so keep it.
    static Ref<ISDKContext> getContext(const SDKModuleInfo& module = {});
    static ISDKLogger& getLogger() { return sdkLog(); }
    static QString getSignature();
};

}  // namespace tidewheel::platform::sdk
