#include "family/moxui/command/SynchCommands.h"

#include "family/moxui/MoxUi.h"
#include "family/moxui/config/sdk/MoxUiSDKDataCacheManagers.h"
#include "family/moxui/parent/manager/SynchManager.h"
#include "sdk/context/SDKContext.h"

namespace tidewheel::moxui {

using namespace platform::sdk;

namespace {

template <class Cacher>
Ref<ISDKDataCacheManager> makeCacher() {
    const auto context = MoxCommonContext::sdkContext();
    return make<Cacher>(context->session(), context->cacheManager());
}

}  // namespace

void MoxBaseSynchCmd::finishOn(const QString& contextEventType) {
    listenTo(getSDKContext(), contextEventType, [this] { finished(Result{true}); });
}

void MoxBaseSynchCmd::runCacher(Ref<ISDKDataCacheManager> cacher) {
    _cacher = cacher;
    listenTo(cacher, SDKDataCacheManagerEvent::DATA_CACHE_COMPLETED, [this] { onCached(true); });
    listenTo(cacher, SDKDataCacheManagerEvent::DATA_CACHE_FAILED, [this] { onCached(false); });
    cacher->request();
}

void MoxBaseSynchCmd::internalDispose() {
    if (const auto cacher = std::exchange(_cacher, nullptr))
        cacher->cancel();
}

void MoxSynchProfilesCmd::internalExecute() {
    runCacher(makeCacher<MoxUiSDKOfflineProfilesDataCacheManager>());
}

void MoxSynchLocalCmd::internalExecute() {
    if (!getSDKContext()->hasOfflineData()) {
        finished(Result{true});
        return;
    }
    const auto* given = findParameters<MoxSynchLocalParameters>();
    const bool inBackground = given && given->inBackground;
    if (!inBackground)
        finishOn(SDKContextEvent::OFFLINE_SYNCH_COMPLETED);
    getSDKContext()->synchOfflineData();
    if (inBackground)
        finished(Result{true});
}

void MoxSynchStartupCmd::internalExecute() {
    runCacher(moxUi().fromMotherApp() ? makeCacher<MoxUiSDKOfflineMotherAppDataCacheManager>()
                                      : makeCacher<MoxUiSDKOfflineAppStartupDataCacheManager>());
}

void MoxSynchStartupCmd::onCached(bool success) {
    MoxCommonContext::dispatch(MoxUiDataEvent(MoxUiDataEvent::REFRESH_DATA_EVENT));
    MoxBaseSynchCmd::onCached(success);
}

void MoxSynchGuestToProfileCmd::internalExecute() {
    getSDKContext()->registerGuestOfflineRequestTo(parameters<MoxSynchGuestToProfileParameters>().profileToken);
    finishOn(SDKContextEvent::SYNCH_COMPLETED);
    getSynchManager()->synch();
}

void MoxSynchOnlineDataCmd::internalExecute() {
    finishOn(SDKContextEvent::ONLINE_SYNCH_COMPLETED);
    getSynchManager()->synchOnlineData();
}

}  // namespace tidewheel::moxui
