#pragma once

// The one object through which the application reaches the platform, and its life cycle.
//
// A request runs in four steps: the public request, an overridable validation (which may delay or refuse), the step
// itself, and an overridable internal step that does the work and then calls the base's to complete the request.

#include "sdk/context/SDKContextEvents.h"
#include "sdk/context/SDKContextParameters.h"
#include "sdk/context/config/ISDKContextConfig.h"
#include "sdk/context/manager/SDKOnlineManager.h"
#include "sdk/context/manager/cache/ISDKCacheManager.h"
#include "sdk/context/model/SDKModel.h"
#include "sdk/context/service/SDKPlatformService.h"
#include "sdk/context/session/SDKSession.h"

#include <functional>
#include <map>
#include <vector>

namespace tidewheel::platform::sdk {

class SDKContext : public EventDispatcher {
public:
    // Without a configuration the context reads the application's configuration file. Ends with INITIALIZED.
    void requestInitialization(Ref<ISDKContextConfig> config = {});
    void requestDestruction();
    // Start and finish wait while the context is paused.
    void requestStart();
    // Goes on into destruction unless somebody listens for FINISHED.
    void requestFinish();
    void requestResume();
    void requestPause();
    void requestFailure();
    void requestBack();

    // Replays the offline queue, then caches the online data. Ends with SYNCH_COMPLETED.
    virtual void synch() {}
    // Replays the offline queue. Ends with OFFLINE_SYNCH_COMPLETED.
    virtual void synchOfflineData() {}
    // Caches the online data. Ends with ONLINE_SYNCH_COMPLETED.
    virtual void synchOnlineData() {}
    // Gives what the guest has played to a real child.
    virtual void registerGuestOfflineRequestTo(const Ref<ISDKProfileToken>& /*profileToken*/) {}
    // Drops what the guest has played, and nothing of any real child.
    virtual void clearGuestData() {}
    virtual bool hasOfflineData() const { return false; }
    // Empties the whole local store.
    virtual void clearSharedObject() {}

    // These five are null until the context is initialized.
    virtual Ref<ISDKService> service() { return {}; }
    virtual Ref<ISDKModel> model() { return {}; }
    virtual Ref<ISDKSession> session() const { return {}; }
    virtual Ref<ISDKCacheServiceManager> cacheManager() const { return {}; }
    virtual Ref<ISDKOnlineManager> onlineManager() const { return {}; }

    const Ref<ISDKContextConfig>& config() const { return _config; }
    const QString& uid() const { return _uid; }
    void setUid(QString uid) { _uid = std::move(uid); }
    const SDKContextParameters& parameters() const { return _parameters; }
    void setParameters(SDKContextParameters parameters) { _parameters = std::move(parameters); }
    // One of SDKContextStates; empty before the first request.
    const QString& state() const { return _state; }
    // One of SDKContextStatus; empty before the first request.
    const QString& status() const { return _status; }
    bool paused() const { return _paused; }
    void setPaused(bool paused) { _paused = paused; }

protected:
    virtual void validateInitialization();
    virtual void validateDestruction();
    virtual void validateStart();
    virtual void validateFinish();
    virtual void validateResume();
    virtual void validatePause();
    virtual void validateFailure();
    virtual void validateBack();

    void initialize();
    void destroy();
    void start();
    void finish();
    void resume();
    void pause();
    void fail();
    void back();

    virtual void internalInitialize();
    virtual void internalDestroy();
    virtual void internalStart();
    virtual void internalFinish();
    virtual void internalResume();
    virtual void internalPause();
    virtual void internalFail();
    virtual void internalBack();

    virtual void setStateAndStatus(const QString& state, const QString& status);
    void setConfig(Ref<ISDKContextConfig> config) { _config = std::move(config); }

    void callLaterOnStateCompleted(const QString& state, std::function<void()> call);
    void callLaterByState(const QString& state);
    void cancelAllCallLaters() { _callLaters.clear(); }

private:
    void complete(const QString& state, const QString& eventType);

    QString _uid;
    Ref<ISDKContextConfig> _config;
    SDKContextParameters _parameters;
    QString _state;
    QString _status;
    bool _paused = false;
    std::map<QString, std::vector<std::function<void()>>> _callLaters;
};

using ISDKContext = SDKContext;

}  // namespace tidewheel::platform::sdk
