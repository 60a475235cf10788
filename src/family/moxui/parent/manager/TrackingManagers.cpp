/*
 * Writes analytics events to the log and, in one of the two managers, also forwards them to a
 * native extension. There, events and errors share one guarded call, so they are logged even when
 * forwarding fails.
 */
#include "family/moxui/parent/manager/TrackingManagers.h"

#include "core/core/Log.h"
#include "core/system/NativeApplication.h"
#include "family/ane/ExtensionIds.h"
#include "family/moxui/MoxUi.h"

namespace tidewheel::moxui {

namespace {

constexpr Logger defaultLogger("DefaultTrackingManager");
constexpr Logger flurryLogger("FlurryTrackingManager");

}  // namespace

// Drops the parameters; with a device family of tablet, the event open is logged as tablet#open.
void DefaultTrackingManager::logEvent(const QString& name, const Value&) {
    defaultLogger.info("logEvent '{0}'", moxUi().deviceFamily() + '#' + name);
}

void DefaultTrackingManager::logError(const QString&, const QString& message) {
    defaultLogger.info("logError '{0}'", moxUi().deviceFamily() + '#' + message);
}

// The context may be null, so both startSession() and report() test it before use.
FlurryTrackingManager::FlurryTrackingManager()
    : _extension(World::get<NativeExtensions>().createContext(ane::ExtensionIds::ANALYTICS)) {}

void FlurryTrackingManager::startSession(const QString& apiKey) {
    if (!_extension)
        return;
    _extension->call("setAppVersion", {NativeApplication::instance().version()});
    _extension->call("startSession", {apiKey});
}

void FlurryTrackingManager::logEvent(const QString& name, const Value& params) {
    // With the prefix shop, the event open becomes shop#open; an empty prefix adds no separator.
    const QString fullName = _prefix.isEmpty() ? name : _prefix + SEPARATOR + name;
    flurryLogger.info("logEvent '{0}'", fullName);
    report("logEvent", {fullName, params});
}

void FlurryTrackingManager::logError(const QString& id, const QString& message) {
    flurryLogger.info("logError '{0}'", message);
    report("logError", {id, message});
}

// Swallows Error only; an exception of another type still reaches the caller.
void FlurryTrackingManager::report(const QString& function, const QList<Value>& arguments) {
    try {
        if (_extension)
            _extension->call(function, arguments);
    } catch (const Error&) {
        // Analytics never interrupts its caller.
    }
}

}  // namespace tidewheel::moxui
