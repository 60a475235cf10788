/*
 * Starts the platform's synchronisations and turns their completion events into refresh events on
 * the bus. A run started by the application picks a cacher, clears the announcement flag,
 * registers one-shot listeners and raises the busy banner before the platform is called; the
 * completion handlers take the banner down and announce. The manager also listens to its own
 * profile announcement, which is how a run without a connection can lead to the reward notice.
 */
#include "family/moxui/parent/manager/SynchManager.h"

#include "appbase/moxcommon/manager/IMoxApplicationLauncherManager.h"
#include "core/core/Clock.h"
#include "family/moxui/MoxUi.h"
#include "family/moxui/command/SynchCommands.h"
#include "family/moxui/config/sdk/MoxUiSDKDataCacheManagers.h"
#include "family/moxui/parent/component/SynchBanners.h"
#include "family/moxui/parent/model/AccountModel.h"
#include "family/moxui/parent/model/ProfileModel.h"
#include "family/moxui/parent/navigation/ScreenName.h"
#include "family/moxui/parent/utils/UiGlobalUtils.h"
#include "sdk/SDKImplementationsConfig.h"
#include "sdk/context/SDKContext.h"
#include "toolkit/Application.h"

namespace tidewheel::moxui {

using namespace platform::sdk;

namespace {

constexpr Logger logger("SynchManager");
constexpr ListenOptions ONCE{.once = true};

SDKContext* context() {
    return MoxCommonContext::sdkContext();
}

// Has the platform's next bulk run use the cacher, which is made on first use.
template <class Cacher>
void installCacher(Ref<ISDKDataCacheManager>& cacher) {
    // A filled slot keeps its cacher, so the session and cache manager are read from the context
    // only when the slot is empty.
    if (!cacher)
        cacher = make<Cacher>(context()->session(), context()->cacheManager());
    // Set on every call, not just on creation, because the other slot's cacher may have been
    // installed in between.
    SDKImplementationsConfig::setSynchDataCacheManager(cacher);
}

// Gives each account its own date: the token abc leads to the key last-recommended-synch-date_abc.
QString lastSynchKey() {
    return SynchManager::LAST_RECOMMENDED_SYNCH_DATE + ('_' + context()->session()->accountToken()->token());
}

// Empties the slot before the banner is removed, so code that runs during the removal already
// finds no banner. An empty slot is left alone.
void takeDown(Ref<Banner>& banner) {
    if (const auto shown = std::exchange(banner, nullptr))
        shown->removeFromParent();
}

void announce(const QString& type) {
    MoxCommonContext::dispatch(MoxUiDataEvent(type));
}

}  // namespace

SynchManager::SynchManager() {
    context()->addEventListener(SDKContextEvent::GUEST_DATA_NEED_SYNCH, this, &SynchManager::onGuestDataNeedSynch);
    const auto bus = MoxCommonContext::dispatcher();
    bus->addEventListener(MoxUiDataEvent::PROFILE_GET_ALL_REFRESH_DATA_EVENT, this, &SynchManager::onProfilesListed);
    bus->addEventListener(UiNavigationEvent::POPUP_SHOWED, this, &SynchManager::onPopupShowed);
}

void SynchManager::synch() {
    beginSynch(SDKContextEvent::SYNCH_COMPLETED);
    context()->synch();
}

void SynchManager::synchOnlineData() {
    beginSynch(SDKContextEvent::ONLINE_SYNCH_COMPLETED);
    context()->synchOnlineData();
}

void SynchManager::synchOfflineData() {
    // What the guest has played waits for a child.
    if (context()->hasOfflineData() && !context()->session()->accountToken()->isGuest())
        context()->synchOfflineData();
}

// A second call replaces the banner instead of stacking another, and any offline notice goes as
// well.
void SynchManager::busy() {
    takeDown(_busyBanner);
    removeRewardOfflineNotification();
    _busyBanner = make<ApplicationBusyIndicator>();
    _busyBanner->show();
    toolkit::TopLevel::instance().setInputBlocked(true);
}

// Works without a banner too. onSynched() relies on this, as onProfilesSynched() may already have
// taken the banner down.
void SynchManager::notBusyAnymore() {
    takeDown(_busyBanner);
    toolkit::TopLevel::instance().setInputBlocked(false);
}

void SynchManager::removeRewardOfflineNotification() {
    takeDown(_offlineNotice);
}

// A missing entry, or one that is not a date, gives no value, which onPopupShowed() treats as a
// refresh that is due.
std::optional<QDateTime> SynchManager::dateOfLastSynch() const {
    const Value stored = context()->cacheManager()->get(lastSynchKey());
    return stored.isDate() ? std::optional(stored.toDate()) : std::nullopt;
}

// Must run before the platform call, so that a completion sent during that call still finds its
// listener.
void SynchManager::beginSynch(const QString& completionType) {
    if (moxUi().fromMotherApp())
        installCacher<MoxUiSDKOfflineMotherAppDataCacheManager>(_applicationCacher);
    else
        installCacher<MoxUiSDKOfflineAppDataCacheManager>(_applicationCacher);
    // Cleared for each run, so that onSynched() can tell whether this run has listed the children.
    _profilesAnnounced = false;
    context()->addEventListener(completionType, this, &SynchManager::onSynched, ONCE);
    context()->addEventListener(SDKContextEvent::PROFILE_GET_ALL_SYNCH_COMPLETED, this,
                                &SynchManager::onProfilesSynched, ONCE);
    busy();
}

// Input is released once the children are listed, without waiting for the run's completion event.
void SynchManager::onProfilesSynched() {
    notBusyAnymore();
    _profilesAnnounced = true;
    logger.warn("PROFILE_GET_ALL_REFRESH_DATA_EVENT");
    announce(MoxUiDataEvent::PROFILE_GET_ALL_REFRESH_DATA_EVENT);
}

void SynchManager::onSynched() {
    notBusyAnymore();
    logger.warn("REFRESH_DATA_EVENT");
    // A run that ended without listing the children still sends the list event, so listeners get
    // it ahead of the final one.
    if (!_profilesAnnounced)
        announce(MoxUiDataEvent::PROFILE_GET_ALL_REFRESH_DATA_EVENT);
    announce(MoxUiDataEvent::REFRESH_DATA_EVENT);
}

void SynchManager::onPopupShowed(const UiNavigationEvent& event) {
    if (event.screenName() != ScreenName::PARENT_CENTER_SCREEN)
        return;
    // A refresh made 100,000 ms ago stops here, and so does one exactly 240,000 ms old; at 240,001
    // ms a new one starts.
    if (const auto last = dateOfLastSynch(); last && last->msecsTo(Clock::date()) <= SYNCH_RECOMMENDED_TIME)
        return;
    // This run goes round beginSynch(): it has its own cacher slot, shows no banner and leaves
    // input free.
    installCacher<MoxUiSDKRecommendedDataCacheManager>(_recommendedCacher);
    context()->addEventListener(SDKContextEvent::ONLINE_SYNCH_COMPLETED, this, &SynchManager::onRecommendedSynched,
                                ONCE);
    context()->synchOnlineData();
}

void SynchManager::onRecommendedSynched() {
    logger.warn("recommended synch REFRESH_DATA_EVENT");
    // Without a connection the old date stays, so the refresh remains due at the next opening. The
    // refresh event is sent in both cases.
    if (!context()->session()->isOffline())
        context()->cacheManager()->set(lastSynchKey(), Clock::date());
    announce(MoxUiDataEvent::REFRESH_DATA_EVENT);
}

// With two or more profiles a pop-up opens; with one or none the command runs at once with the
// session's current profile token.
void SynchManager::onGuestDataNeedSynch() {
    if (getProfileModel()->profiles().size() > 1)
        moxUi().showPopup(ScreenName::SYNCH_SCREEN);
    else
        make<MoxSynchGuestToProfileCmd>()->execute(
            MoxSynchGuestToProfileParameters{context()->session()->profileToken()});
}

// The hub app shows the rewards of all the family's apps, and will lack these until the device is online again.
void SynchManager::onProfilesListed() {
    if (moxUi().fromMotherApp() || getAccountModel()->isGuest() || !context()->session()->isOffline())
        return;
    // A null launcher counts as a device without the hub app.
    const auto launcher = getApplicationLauncher();
    if (!launcher || !launcher->isInstalled(UiGlobalUtils::getFormattedMotherAppUrl()))
        return;
    // The list event can come repeatedly, so the earlier notice is removed before its slot is
    // reused.
    takeDown(_offlineNotice);
    _offlineNotice = make<OfflineRewardNotification>();
    _offlineNotice->setText(parentText("notification_offline_reward"));
    _offlineNotice->show();
}

}  // namespace tidewheel::moxui
