/*
 * Looks the manager up anew on each call; an event sent while there is none is dropped, not
 * queued.
 */
#include "appbase/moxcommon/manager/ITrackingManager.h"

#include "appbase/moxcommon/context/MoxCommonContext.h"

namespace tidewheel::moxcommon {

void trackEvent(const QString& name) {
    if (const auto manager = MoxCommonContext::retreive<ITrackingManager>(ContextObjects::TRACKING_MANAGER))
        manager->logEvent(name);
}

}  // namespace tidewheel::moxcommon
