#pragma once

// The two places that analytics events can go: the log alone, or the analytics service as well.

#include "appbase/moxcommon/manager/ITrackingManager.h"
#include "core/system/NativeExtensions.h"

namespace tidewheel::moxui {

class DefaultTrackingManager : public moxcommon::ITrackingManager {
public:
    void logEvent(const QString& name, const Value& params = {}) override;
    void logError(const QString& id, const QString& message) override;
};

// Only logs on a device without the analytics extension.
class FlurryTrackingManager : public moxcommon::ITrackingManager {
public:
    static constexpr auto SEPARATOR = "#";

    FlurryTrackingManager();

    // Throws Error when the extension fails.
    void startSession(const QString& apiKey);

    // Goes before every event's name, unless empty.
    const QString& prefix() const { return _prefix; }
    void setPrefix(QString prefix) { _prefix = std::move(prefix); }

    void logEvent(const QString& name, const Value& params = {}) override;
    void logError(const QString& id, const QString& message) override;

private:
    void report(const QString& function, const QList<Value>& arguments);

    Ref<ExtensionContext> _extension;
    QString _prefix;
};

}  // namespace tidewheel::moxui
