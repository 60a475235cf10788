/*
 * Shows the parent a message for each connection-required exception on the shared bus;
 * constructing the object is enough, since the constructor registers the listener.
 */
#include "family/moxui/parent/manager/OfflineManager.h"

#include "family/moxui/parent/utils/ParentContext.h"
#include "sdk/context/service/SDKServiceEvents.h"

namespace tidewheel::moxui {

OfflineManager::OfflineManager() {
    MoxCommonContext::dispatcher()->addEventListener(
        sdk::SDKExceptionEvent::CONNECTION_REQUIRED_EXCEPTION, this, [](const sdk::SDKExceptionEvent& failure) {
            // Both cases arrive as one event type, so the error inside it picks the text.
            const auto* key = failure.error().isTemporaryUnavailable() ? "service_unavailable_message"
                                                                       : "connection_required_message";
            showMessage(parentText(key));
        });
}

}  // namespace tidewheel::moxui
