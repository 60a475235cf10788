/*
 * Decides where recommendations are read from and turns the answers into events. In web mode route
 * sends everything online; otherwise the choice depends on the action and, for the default list,
 * on what is stored. The event factory then wraps the records as apps or as games, and thins out
 * the app lists.
 */
#include "sdk/context/service/recommended/SDKPlatformRecommendedService.h"

#include <QSet>

namespace tidewheel::platform::sdk {

namespace {

class SDKPlatformRecommendedEventFactory : public ISDKServiceEventFactory {
public:
    explicit SDKPlatformRecommendedEventFactory(Ref<ISDKSession> session) : _session(std::move(session)) {}

    Completion create(const BaseSDKDataServiceEvent& dataEvent) override {
        const Value records = dataEvent.result()["recommendations"];
        if (dataEvent.serviceDefinition() == RecommendedAction::GET_APPLICATION_DEFAULT)
            return std::make_unique<SDKRecommendedGetApplicationDefaultServiceEvent>(
                SDKRecommendedGetApplicationDefaultServiceEvent::RECOMMENDED_GET_APPLICATION_DEFAULT_COMPLETED,
                otherApplications(records));
        if (dataEvent.serviceDefinition() == RecommendedAction::GET_APPLICATION_PROFILE)
            return std::make_unique<SDKRecommendedGetApplicationProfileServiceEvent>(
                SDKRecommendedGetApplicationProfileServiceEvent::RECOMMENDED_GET_APPLICATION_PROFILE_COMPLETED,
                otherApplications(records));
        // An action that matches neither test above is read as games, with no entry left out.
        return std::make_unique<SDKRecommendedGetElementProfileServiceEvent>(
            SDKRecommendedGetElementProfileServiceEvent::RECOMMENDED_GET_ELEMENT_PROFILE_COMPLETED,
            makeEach<SDKElementRecommended>(records));
    }

private:
    RefList<ISDKApplicationRecommended> otherApplications(const Value& records) const {
        RefList<ISDKApplicationRecommended> applications;
        QSet<int> listed;
        for (const auto& each : makeEach<SDKApplicationRecommended>(records)) {
            // Records name games, so an app with several games comes up several times. If this app
            // has id 3, records for apps 3, 7, 7, 9 give 7 and 9: the first record of each app
            // stays, in the order of the answer.
            if (each->applicationKey() == _session->applicationKey() || listed.contains(each->applicationId()))
                continue;
            listed.insert(each->applicationId());
            applications.push_back(each);
        }
        return applications;
    }

    Ref<ISDKSession> _session;
};

}  // namespace

QString SDKPlatformRecommendedService::route(const SDKServiceDefinition& definition, const ServiceValues& values) {
    if (session()->isWebMode())
        return onlineType();
    // The test has to come before the choice below, because the XML service is bound to the
    // default action alone.
    if (definition != RecommendedAction::GET_APPLICATION_DEFAULT)
        return SDKDataServiceType::DYNAMIC;
    // The key is made from the same definition and values as the call, so this asks about exactly
    // the answer being requested.
    return cacheManager()->has(generateCacheKey(definition, values)) ? SDKDataServiceType::SOL
                                                                     : SDKDataServiceType::XML;
}

Ref<ISDKServiceEventFactory> SDKPlatformRecommendedService::createServiceEventFactory() {
    return make<SDKPlatformRecommendedEventFactory>(session());
}

}  // namespace tidewheel::platform::sdk
