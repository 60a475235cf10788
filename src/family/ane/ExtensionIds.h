#pragma once

// The native extensions that are small enough to be called without a wrapper, and the calls that they answer.

namespace tidewheel::ane {

struct ExtensionIds {
    // setAppVersion(version), startSession(key), logEvent(name, parameters), logError(id, message)
    static constexpr auto ANALYTICS = "com.brindlefox.ane.analytics";
    // reportAppOpen and reportAppResume(scheme, client id, store id)
    static constexpr auto INSTALL_TRACKING = "com.brindlefox.ane.installtracking";
    // openApp(address)
    static constexpr auto EBOOK_STORE = "com.brindlefox.ane.ebookstore";
};

}  // namespace tidewheel::ane
