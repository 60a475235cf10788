#pragma once

// The one place that asks the platform to bring store and gateway together, and that tells the bus when fresh data has
// come: PROFILE_GET_ALL_REFRESH_DATA_EVENT once the children are listed, REFRESH_DATA_EVENT at the end. Both also come
// without a connection. By itself it refreshes the recommendations when the parents' centre opens, finds a child for
// what the guest has played, and tells a family that plays offline.

#include "family/moxui/parent/utils/ParentContext.h"

namespace tidewheel::platform::sdk {
class ISDKDataCacheManager;
}

namespace tidewheel::moxui {

class Banner;

class SynchManager : public EventDispatcher {
public:
    // Followed by "_" and the account's token.
    static constexpr auto LAST_RECOMMENDED_SYNCH_DATE = "last-recommended-synch-date";
    // In milliseconds.
    static constexpr qint64 SYNCH_RECOMMENDED_TIME = 240'000;

    SynchManager();

    // Behind the busy banner: replays the offline queue, then refreshes the cached answers.
    void synch();
    // Behind the busy banner: only refreshes the cached answers.
    void synchOnlineData();
    // Silently replays a registered account's queue.
    void synchOfflineData();

    // The busy banner blocks all input. It is not counted: one notBusyAnymore() removes it.
    void busy();
    void notBusyAnymore();
    bool isBusy() const { return _busyBanner != nullptr; }
    void removeRewardOfflineNotification();

    // When this account's recommendations were last refreshed online.
    std::optional<QDateTime> dateOfLastSynch() const;

private:
    void beginSynch(const QString& completionType);
    void onProfilesSynched();
    void onSynched();
    void onPopupShowed(const UiNavigationEvent& event);
    void onRecommendedSynched();
    void onGuestDataNeedSynch();
    void onProfilesListed();

    Ref<sdk::ISDKDataCacheManager> _applicationCacher;
    Ref<sdk::ISDKDataCacheManager> _recommendedCacher;
    Ref<Banner> _busyBanner;
    Ref<Banner> _offlineNotice;
    bool _profilesAnnounced = false;
};

}  // namespace tidewheel::moxui
