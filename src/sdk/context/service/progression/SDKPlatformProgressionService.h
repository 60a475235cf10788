#pragma once

// Reads and saves children's progress. Outside web mode, `get` and `save` work on the store alone and complete inside
// the call; saves reach the gateway through the offline queue.

#include "sdk/context/service/progression/ProgressionDataServices.h"
#include "sdk/context/service/progression/SDKProgressionEvents.h"
#include "sdk/context/service/progression/SDKStepProgression.h"

namespace tidewheel::platform::sdk {

class SDKPlatformProgressionService : public BasePlatformService {
public:
    SDKPlatformProgressionService(Ref<ISDKSession> session, Ref<ISDKCacheManager> cacheManager,
                                  Ref<ISDKProgressionFactory> factory)
        : BasePlatformService(std::move(session), std::move(cacheManager)), _factory(std::move(factory)) {}

    // The current child's records.
    void get();
    // Each takes a list, or null for all games. Only that answer includes saves that are still queued.
    void getForProfile(int profileId, const Value& elementIds = nullptr);
    void getCrossProgressionForProfile(int profileId, const Value& elementIds);
    void getElementProgressionForProfile(int profileId, const Value& elementKeys);
    // One attempt of the current child at the round with that hash. The time is in seconds.
    void save(const QString& hash, const std::optional<QDateTime>& date = {}, int timePlayed = 0,
              bool succeeded = false, bool completed = false);

    static Ref<ISDKStepProgression> getStepProgression(Ref<ISDKElementProgressionDefinition> round);
    void saveStepProgression(const ISDKStepProgression& step);

protected:
    QString route(const SDKServiceDefinition& definition, const ServiceValues& values) override;
    void dispatchSdkResultEvent(const SDKServiceCallEvent& event) override;
    bool cacheResult(const BaseSDKDataServiceEvent& dataEvent) override;
    Ref<ISDKDataServiceFactory> createDataServiceFactory() override;
    Ref<ISDKServiceEventFactory> createServiceEventFactory() override;

private:
    Ref<ISDKProgressionFactory> _factory;
};

using ISDKProgressionService = SDKPlatformProgressionService;

}  // namespace tidewheel::platform::sdk
