#pragma once

// Makes, lists, saves and removes a child's work. Outside web mode every operation completes inside the call, from
// the store, and writes are queued.

#include "sdk/context/service/ugc/SDKUGCCacheUtils.h"
#include "sdk/context/service/ugc/SDKUGCEvents.h"
#include "sdk/context/service/ugc/UGCDataServices.h"

namespace tidewheel::platform::sdk {

class SDKPlatformUGCService : public FamilyService<SDKPlatformUGCDataServiceFactory> {
public:
    using FamilyService::FamilyService;

    void registerDefinitionFactoryByClassName(const QString& className, Ref<ISDKUGCStateDefinitionFactory> factory);
    // Forgets the states, the definitions and the registered factories.
    void dispose();

    // Neither of these saves anything. The new definition is added to the state.
    Ref<ISDKUGCState> generateState(const QString& category, const std::optional<QString>& elementId = {});
    Ref<ISDKUGCStateDefinition> generateStateDefinition(ISDKUGCState& state, const QString& type, const Value& data,
                                                        const std::optional<QString>& className = {},
                                                        const std::optional<QString>& credential = {});

    void get(const std::optional<QStringList>& categories = {}, const std::optional<QString>& elementId = {});
    void saveState(const ISDKUGCState& state);
    void removeState(const ISDKUGCState& state);
    // Fails unless the definition was saved with its state before.
    void saveStateDefinition(const ISDKUGCStateDefinition& definition);

protected:
    QString route(const SDKServiceDefinition& definition, const ServiceValues& values) override;
    void dispatchSdkResultEvent(const SDKServiceCallEvent& event) override;
    bool cacheResult(const BaseSDKDataServiceEvent& dataEvent) override;
    QString generateCacheKey(const SDKServiceDefinition& definition, const ServiceValues& values) const override;
    Ref<ISDKServiceEventFactory> createServiceEventFactory() override;

    virtual QString getSessionToken() const { return profileToken(); }

private:
    void applyToStore(const SDKServiceCallEvent& event);

    Ref<ISDKUGCRegistrableStateDefinitionFactory> _definitions = make<SDKUGCStateDefinitionFactory>();
    Ref<ISDKUGCStateFactory> _states = make<SDKUGCStateFactory>(_definitions);
};

using ISDKUGCService = SDKPlatformUGCService;

}  // namespace tidewheel::platform::sdk
