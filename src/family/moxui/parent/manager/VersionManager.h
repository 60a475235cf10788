#pragma once

// Asks once a run, when the account is known, whether another version has been published, and opens the update pop-up.

#include "sdk/context/service/application/SDKApplication.h"

namespace tidewheel::moxui {

class VersionManager : public Object {
public:
    // Followed by a version's name: the key in the local cache of "do not remind me".
    static constexpr auto CACHE_KEY = "version-check-";

    VersionManager();

    void checkVersion();
    static QString currentVersion();
    // Null before the check and after a failed one.
    const Ref<platform::sdk::ISDKApplicationVersion>& recentVersion() const { return _recentVersion; }

private:
    void onVersion(Ref<platform::sdk::ISDKApplicationVersion> version);

    Ref<platform::sdk::ISDKApplicationVersion> _recentVersion;
};

}  // namespace tidewheel::moxui
