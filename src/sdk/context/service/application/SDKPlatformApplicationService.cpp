/*
 * Chooses the source of each application call and wraps the answer in its event. Outside web mode
 * the games go through the chained service; the version check goes online in either mode.
 */
#include "sdk/context/service/application/SDKPlatformApplicationService.h"

namespace tidewheel::platform::sdk {

namespace {

class SDKPlatformApplicationEventFactory : public ISDKServiceEventFactory {
public:
    Completion create(const BaseSDKDataServiceEvent& dataEvent) override {
        const Value& answer = dataEvent.result();
        if (dataEvent.serviceDefinition() == ApplicationAction::GET)
            return std::make_unique<SDKApplicationGetServiceEvent>(
                SDKApplicationGetServiceEvent::APPLICATION_GET_COMPLETED,
                _games->createAll(answer["element_application"]));
        // An answer without a version is still a completed call: the event then carries null, and
        // no view is made.
        const Value version = answer["version"];
        return std::make_unique<SDKApplicationGetVersionServiceEvent>(
            SDKApplicationGetVersionServiceEvent::APPLICATION_GET_VERSION_COMPLETED,
            version.isNothing() ? nullptr : make<SDKApplicationVersion>(version));
    }

private:
    // The link factory owns a reference to the app factory, and the pair serves all answers of
    // this event factory.
    Ref<ISDKElementApplicationFactory> _games = make<SDKElementApplicationFactory>(make<SDKApplicationFactory>());
};

}  // namespace

QString SDKPlatformApplicationService::route(const SDKServiceDefinition& definition, const ServiceValues&) {
    return definition == ApplicationAction::GET && !session()->isWebMode() ? SDKDataServiceType::DYNAMIC : onlineType();
}

Ref<ISDKServiceEventFactory> SDKPlatformApplicationService::createServiceEventFactory() {
    return make<SDKPlatformApplicationEventFactory>();
}

}  // namespace tidewheel::platform::sdk
