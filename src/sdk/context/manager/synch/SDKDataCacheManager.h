#pragma once

// The base of the bulk cachers. A run is a tree of requests, each started by the answer that it depends on. The
// answers are held in memory and stored together once nothing is outstanding; only the profile list is stored at once.

#include "sdk/context/manager/synch/ISDKDataCacheManager.h"
#include "sdk/context/manager/synch/SDKDataCacheRequest.h"

namespace tidewheel::platform::sdk {

class SDKDataCacheManager : public ISDKDataCacheManager {
public:
    // The id that marks the request for the account's profile list.
    static constexpr auto PROFILE_GET_ALL = "profile.getAll";
    // The limit of a whole run, in milliseconds; 0 is none.
    static inline int REQUEST_TIME_OUT = 60'000;
    // A profile list that takes longer marks the session offline and cancels the run.
    static inline int GET_ALL_TIME_OUT = 5000;

    SDKDataCacheManager(Ref<ISDKSession> session, Ref<ISDKCacheManager> cacheManager);

    void request() override;
    void cancel() override;
    bool processing() const override;

protected:
    // Called at the start of every run, to `addRequest` what it is to fetch.
    virtual void registerRequests() {}
    void addRequest(Ref<ISDKDataCacheRequest> request);
    // Sets the `params` of a request about to start. `parent` is the request whose answer started it; null for a root.
    virtual void fetchRequestParams(ISDKDataCacheRequest& /*request*/, const ISDKDataCacheRequest* /*parent*/) {}
    // Called when a run ends by itself, after its answers are stored.
    virtual void finishProcess() {}

    bool hasErrors() const;
    // An answer of the run under way.
    Value getTemporaryCacheResultByKey(const QString& key) const;
    void setTemporaryCacheResultByKey(const QString& key, const Value& result);
    static QString generateCacheKey(const SDKServiceDefinition& definition, const Value& params);
    // The profile records of the signed-in account: this run's if it has them, else the store's.
    QList<Value> getProfileListFromCache() const;

    // For a request's `serviceFactoryFunction`; each serves every family.
    SDKDataCacheRequest::ServiceFactoryFunction overRemoting() const;
    SDKDataCacheRequest::ServiceFactoryFunction fromStore() const;

    const Ref<ISDKSession>& session() const { return _session; }
    const Ref<ISDKCacheManager>& cacheManager() const { return _cacheManager; }

private:
    class Run;

    void discardRun();
    void startDependants(Run& run, const ISDKDataCacheRequest* parent);
    void processRequest(Run& run, const Ref<ISDKDataCacheRequest>& request, const ISDKDataCacheRequest* parent);
    void send(Run& run, const Ref<ISDKDataCacheRequest>& request, const ISDKDataCacheRequest* parent);
    void onDataServiceResult(Run& run, const ISDKDataCacheRequest& request, const SDKDataCacheResult& answer);
    void onDataServiceError(Run& run, const ISDKDataCacheRequest& request);
    void onProfileListTimeOut();
    void invalidateProcess(Run& run);
    void processDataResult(const SDKDataCacheResult& answer);

    Ref<ISDKSession> _session;
    Ref<ISDKCacheManager> _cacheManager;
    Ref<Run> _run;
    KeepAlive _keepAlive;
};

}  // namespace tidewheel::platform::sdk
