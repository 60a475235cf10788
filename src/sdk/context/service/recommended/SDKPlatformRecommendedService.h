/*
 * Ties together the recommendation actions, their completion events and the service that sends
 * them. A public call goes through route, which names one of the data services bound by the
 * aliases below, and the answer comes back as an event whose list is read with recommended. The
 * aliases reuse the shared data services, so what is particular to recommendations is the routing
 * and the event factory.
 */
#pragma once

// Which games and apps to recommend: to everybody, or to the current child. A list of apps has one entry for each app
// other than this one.

#include "sdk/context/service/Family.h"
#include "sdk/context/service/recommended/SDKRecommended.h"

namespace tidewheel::platform::sdk {

struct RecommendedAction {
    // Asks by application key alone; no child is named in the request.
    static inline const SDKServiceDefinition GET_APPLICATION_DEFAULT{"recommendation.default", {"application_key"}};
    // One request and one stored answer, read in two ways.
    static inline const SDKServiceDefinition GET_APPLICATION_PROFILE{"recommendation.profile", {"access_token"}};
    static inline const SDKServiceDefinition GET_ELEMENT_PROFILE{"recommendation.profile", {"access_token"}};
};

// Item decides how a record is read, as an app or as a game; Self is the concrete event, passed on
// to CompletionEvent.
template <class Self, class Item>
class RecommendedEvent : public CompletionEvent<Self, RefList<Item>> {
public:
    using CompletionEvent<Self, RefList<Item>>::CompletionEvent;

    // For the two app events the factory has already taken out this app and the repeats, so the
    // list can be shorter than the answer.
    const RefList<Item>& recommended() const { return this->payload(); }
};

class SDKRecommendedGetApplicationDefaultServiceEvent
    : public RecommendedEvent<SDKRecommendedGetApplicationDefaultServiceEvent, ISDKApplicationRecommended> {
public:
    static constexpr auto RECOMMENDED_GET_APPLICATION_DEFAULT_COMPLETED = "recommendedGetApplicationDefaultCompleted";

    using RecommendedEvent::RecommendedEvent;
};

class SDKRecommendedGetApplicationProfileServiceEvent
    : public RecommendedEvent<SDKRecommendedGetApplicationProfileServiceEvent, ISDKApplicationRecommended> {
public:
    static constexpr auto RECOMMENDED_GET_APPLICATION_PROFILE_COMPLETED = "recommendedGetApplicationProfileCompleted";

    using RecommendedEvent::RecommendedEvent;
};

// Lists games, so several entries may belong to the same app, and games of this app can be among
// them.
class SDKRecommendedGetElementProfileServiceEvent
    : public RecommendedEvent<SDKRecommendedGetElementProfileServiceEvent, ISDKElementRecommended> {
public:
    static constexpr auto RECOMMENDED_GET_ELEMENT_PROFILE_COMPLETED = "recommendedGetElementProfileCompleted";

    using RecommendedEvent::RecommendedEvent;
};

using SDKPlatformRecommendedAmfDataService = BaseAmfDataService;
using SDKPlatformRecommendedJsonDataService = BaseJsonDataService;
using SDKPlatformRecommendedSharedObjectDataService = StoredAnswerDataService;
using SDKPlatformRecommendedDynamicDataService =
    ChainDataService<NoParser, ChainFailure::Last, Via::Store, Via::Online>;
using SDKPlatformRecommendedXMLLocalDataService =
    OnlyFor<BaseXMLLocalDataService, RecommendedAction::GET_APPLICATION_DEFAULT>;
using SDKPlatformRecommendedDataServiceFactory =
    DataServiceFactory<SDKPlatformRecommendedXMLLocalDataService, SDKPlatformRecommendedAmfDataService,
                       SDKPlatformRecommendedJsonDataService, SDKPlatformRecommendedSharedObjectDataService,
                       SDKPlatformRecommendedDynamicDataService>;

// The XML service in this factory is limited to the default action, so route must not send a
// profile call to it. The dynamic service is a chain with the store first and online second.
class SDKPlatformRecommendedService : public FamilyService<SDKPlatformRecommendedDataServiceFactory> {
public:
    using FamilyService::FamilyService;

    // Outside web mode, from the store or else the shipped file: only bulk caching fetches it.
    void getApplicationDefault() { call(RecommendedAction::GET_APPLICATION_DEFAULT, {applicationKey()}); }
    // The values stand in the order of the action's parameter names, so the child's token is what
    // goes out as access_token. Outside web mode, this and getElementProfile go through the
    // dynamic chain.
    void getApplicationProfile() { call(RecommendedAction::GET_APPLICATION_PROFILE, {profileToken()}); }
    void getElementProfile() { call(RecommendedAction::GET_ELEMENT_PROFILE, {profileToken()}); }

protected:
    // Returns the type of the data service that is to answer the call, not the answer itself.
    QString route(const SDKServiceDefinition& definition, const ServiceValues& values) override;
    Ref<ISDKServiceEventFactory> createServiceEventFactory() override;
};

using ISDKRecommendedService = SDKPlatformRecommendedService;

}  // namespace tidewheel::platform::sdk
