/*
 * Turns the answers of platform services into APPLICATIONS_ADDED events for the launcher manager.
 * A setter first swaps the service in through setService() and then registers with watch(), which
 * pulls a key out of each item of an answer and hands the list to add().
 */
#include "family/moxui/parent/launcher/LauncherObservers.h"

namespace tidewheel::moxui {

using namespace platform::sdk;
using moxcommon::MoxApplicationLauncherObserverEvent;

void MoxBaseApplicationLauncherServiceObserver::dispose() {
    if (const auto service = std::exchange(_service, nullptr))
        service->removeEventListeners(this);
}

void MoxBaseApplicationLauncherServiceObserver::setService(Ref<EventDispatcher> service) {
    // Drops the listeners on the old service, so setting the same one twice does not report its
    // answers twice.
    dispose();
    _service = std::move(service);
}

void MoxBaseApplicationLauncherServiceObserver::add(const QStringList& applicationKeys) {
    dispatchEvent(
        MoxApplicationLauncherObserverEvent(MoxApplicationLauncherObserverEvent::APPLICATIONS_ADDED, applicationKeys));
}

void MoxLineApplicationLauncherServiceObserver::setLineService(Ref<ISDKLineService> service) {
    using Answer = SDKLineGetMetadataEvent;
    // Has to come before watch(), which registers nothing while there is no service.
    setService(std::move(service));
    watch<Answer>(Answer::LINE_GET_APPLICATION_METADATA_COMPLETED, &Answer::lineApplications,
                  &ISDKLineApplication::hash);
}

void MoxApplicationLauncherServiceObserver::setApplicationService(Ref<ISDKApplicationService> service) {
    using Answer = SDKApplicationGetServiceEvent;
    setService(std::move(service));
    watch<Answer>(Answer::APPLICATION_GET_COMPLETED, &Answer::elementsApplication,
                  [](const ISDKElementApplication& game) { return game.application()->hash(); });
}

void MoxRecommendedApplicationLauncherServiceObserver::setRecommendedService(Ref<ISDKRecommendedService> service) {
    using Default = SDKRecommendedGetApplicationDefaultServiceEvent;
    using ForChild = SDKRecommendedGetApplicationProfileServiceEvent;
    setService(std::move(service));
    // Both kinds of answer come from one service, so setService() runs once for the two; another
    // call between them would remove the first listener.
    watch<Default>(Default::RECOMMENDED_GET_APPLICATION_DEFAULT_COMPLETED, &Default::recommended,
                   &ISDKApplicationRecommended::applicationKey);
    watch<ForChild>(ForChild::RECOMMENDED_GET_APPLICATION_PROFILE_COMPLETED, &ForChild::recommended,
                    &ISDKApplicationRecommended::applicationKey);
}

}  // namespace tidewheel::moxui
