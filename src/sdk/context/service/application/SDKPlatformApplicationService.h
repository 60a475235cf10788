/*
 * Declares two calls about the running app and the services that can answer them. Both pass the
 * application key first, and neither needs a child or parent to be signed in as far as its values
 * go. The games may come from a chain of sources, while the version check is bound to the gateway;
 * each has a completion event with its own payload type.
 */
#pragma once

// Tells the app about itself: its games, and its newest published version.

#include "sdk/context/service/Family.h"
#include "sdk/context/service/application/SDKApplication.h"

namespace tidewheel::platform::sdk {

// The values given to call follow the order of these names. Only GET_VERSION is marked as needing
// a connection, so GET can still be answered from the store or the shipped file.
struct ApplicationAction {
    static inline const SDKServiceDefinition GET{"application.get", {"application_key"}};
    static inline const SDKServiceDefinition GET_VERSION{
        "application.getVersion", {"application_key", "version"}, Connection::Required};
};

// Carries the links, not the apps: the app of each entry is reached through its application().
class SDKApplicationGetServiceEvent
    : public CompletionEvent<SDKApplicationGetServiceEvent, RefList<ISDKElementApplication>> {
public:
    static constexpr auto APPLICATION_GET_COMPLETED = "applicationGetCompleted";

    using CompletionEvent::CompletionEvent;

    const RefList<ISDKElementApplication>& elementsApplication() const { return payload(); }
};

class SDKApplicationGetVersionServiceEvent
    : public CompletionEvent<SDKApplicationGetVersionServiceEvent, Ref<ISDKApplicationVersion>> {
public:
    static constexpr auto APPLICATION_GET_VERSION_COMPLETED = "applicationGetVersionCompleted";

    using CompletionEvent::CompletionEvent;

    // Null when the answer names no version.
    const Ref<ISDKApplicationVersion>& applicationVersion() const { return payload(); }
};

using SDKPlatformApplicationAmfDataService = BaseAmfDataService;
using SDKPlatformApplicationJsonDataService = BaseJsonDataService;
using SDKPlatformApplicationSharedObjectDataService =
    OnlyFor<StoredAnswerDataService, ApplicationAction::GET, NOT_IMPLEMENTED>;
using SDKPlatformApplicationXMLDataService = OnlyFor<BaseXMLLocalDataService, ApplicationAction::GET, NOT_IMPLEMENTED>;
using SDKPlatformApplicationDynamicDataService =
    ChainDataService<NoParser, ChainFailure::Last, Via::Store, Via::Online, Via::File>;
using SDKPlatformApplicationDataServiceFactory =
    DataServiceFactory<SDKPlatformApplicationDynamicDataService, SDKPlatformApplicationAmfDataService,
                       SDKPlatformApplicationJsonDataService, SDKPlatformApplicationSharedObjectDataService,
                       SDKPlatformApplicationXMLDataService>;

// Adds no state of its own. An answer's objects live in its event and in whatever references the
// listeners keep.
class SDKPlatformApplicationService : public FamilyService<SDKPlatformApplicationDataServiceFactory> {
public:
    using FamilyService::FamilyService;

    // From the store, else the gateway, else the shipped file: an app that was never online knows its games too.
    void get() { callBusy(ApplicationAction::GET, {applicationKey()}); }
    // `version` is the running app's.
    void getVersion(const QString& version) { call(ApplicationAction::GET_VERSION, {applicationKey(), version}); }

protected:
    // In web mode this bypasses the chain, so the games are then asked for online only.
    QString route(const SDKServiceDefinition& definition, const ServiceValues& values) override;
    Ref<ISDKServiceEventFactory> createServiceEventFactory() override;
};

using ISDKApplicationService = SDKPlatformApplicationService;

}  // namespace tidewheel::platform::sdk
