#pragma once

// Where analytics events go. Found under ContextObjects::TRACKING_MANAGER once start-up has chosen one.

#include "appbase/moxcommon/manager/TrackingConst.h"
#include "core/core/Value.h"

namespace tidewheel::moxcommon {

class ITrackingManager : public virtual Object {
public:
    // `name` is one of TrackingConst; `params` an optional record.
    virtual void logEvent(const QString& name, const Value& params = {}) = 0;
    virtual void logError(const QString& id, const QString& message) = 0;
};

// Logs the event with the shared context's manager, if there is one yet.
void trackEvent(const QString& name);

}  // namespace tidewheel::moxcommon
