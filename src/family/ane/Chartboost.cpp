/*
 * Checks the order of calls in the base class and passes operations by name to one of two
 * backends, chosen when the service is made. Session operations go through callInSession(),
 * callIfEnabled() and call() in turn, so a missing session throws before a disabled service can
 * quietly answer with an empty Value. The device backend forwards to the native extension and
 * turns its status events into typed ones; the other answers by itself. Both report through the
 * dispatcher held by the base class.
 */
#include "family/ane/Chartboost.h"

#include "core/core/Log.h"
#include "core/system/NativeExtensions.h"

namespace tidewheel::ane {
namespace {

constexpr Logger logger("Chartboost");

Ref<ExtensionContext> createContext() {
    return World::get<NativeExtensions>().createContext(Chartboost::EXTENSION_ID);
}

class DeviceChartboost : public Chartboost {
public:
    explicit DeviceChartboost(Ref<ExtensionContext> extension) : _extension(std::move(extension)) {}

    void dispose() override {
        // Emptied first, so a second dispose() finds no extension to release.
        if (const auto extension = std::exchange(_extension, nullptr)) {
            extension->removeEventListeners(this);
            extension->dispose();
        }
        // A fresh dispatcher is what drops the listeners. Whoever kept the pointer from
        // dispatcher() must fetch it again and listen anew.
        _dispatcher = make<EventDispatcher>();
        Chartboost::dispose();
    }

private:
    Value call(const QString& operation, const QList<Value>& arguments) override {
        // After dispose() there is no context, so the next operation creates one.
        if (!_extension)
            _extension = createContext();
        if (!_extension)
            throw Error("The ad network's extension is not available");
        _extension->addEventListener(StatusEvent::STATUS, this, &DeviceChartboost::onStatus);
        return _extension->call("chartboost_" + operation, arguments);
    }

    QString missingCredential(const QString& name) const override {
        return "Chartboost " + Chartboost::missingCredential(name);
    }

    void onStatus(const StatusEvent& status) {
        // The level tells the kinds apart. "didCacheInterstitial" with level "home" becomes an
        // interstitial event of that type for location "home"; with level "moreApps" the code
        // alone is passed on.
        if (status.level() == "moreApps")
            _dispatcher->dispatchEvent(ChartboostMoreAppsEvent(status.code()));
        else
            _dispatcher->dispatchEvent(ChartboostInterstitialEvent(status.code(), status.level()));
    }

    Ref<ExtensionContext> _extension;
};

class DefaultChartboost : public Chartboost {
    Value call(const QString& operation, const QList<Value>& arguments) override {
        const QString argument = arguments.value(0).textOr();
        // For these two the argument is left out of the log.
        const bool isSecret = operation == "setAppId" || operation == "setAppSignature";
        logger.debug("{0}::{1}({2})", EXTENSION_ID, operation, isSecret ? QString() : argument);

        if (operation == "getSDKVersion")
            return "Bacon.Bacon.Bacon";
        if (operation == "cacheInterstitial" || operation == "showInterstitial")
            _dispatcher->dispatchEvent(
                ChartboostInterstitialEvent(ChartboostInterstitialEvent::DID_FAIL_TO_LOAD_INTERSTITIAL, argument));
        if (operation == "cacheMoreApps" || operation == "showMoreApps")
            _dispatcher->dispatchEvent(ChartboostMoreAppsEvent(ChartboostMoreAppsEvent::DID_FAIL_TO_LOAD_MORE_APPS));
        // Truthy, so that startSession() does not disable the service.
        return true;
    }
};

}  // namespace

Ref<Chartboost> Chartboost::makeDefault() {
    if (const auto extension = createContext())
        return make<DeviceChartboost>(extension);
    return make<DefaultChartboost>();
}

void Chartboost::setAppId(const QString& id) {
    _hasAppId = true;
    call("setAppId", {id});
}

void Chartboost::setAppSignature(const QString& signature) {
    _hasAppSignature = true;
    call("setAppSignature", {signature});
}

void Chartboost::startSession() {
    if (!_hasAppId)
        throw Error(missingCredential("appId"));
    if (!_hasAppSignature)
        throw Error(missingCredential("appSignature"));
    if (_disabled)
        return;
    _sessionStarted = true;
    // A refusal leaves _sessionStarted true, so later session operations pass that check and do
    // nothing instead of throwing.
    _disabled = !call("startSession").isTruthy();
}

QString Chartboost::getSDKVersion() {
    const Value version = call("getSDKVersion");
    return version.isText() ? version.toText() : QString();
}

void Chartboost::dispose() {
    // _disabled is not reset: after a refusal, startSession() still demands new credentials but
    // then returns without a call.
    _hasAppId = _hasAppSignature = _sessionStarted = false;
}

// The credentials and the SDK version bypass this and reach the backend even when the service is
// disabled.
Value Chartboost::callIfEnabled(const QString& operation, const QList<Value>& arguments) {
    return _disabled ? Value() : call(operation, arguments);
}

Value Chartboost::callInSession(const QString& operation, const QString& location) {
    if (!_sessionStarted)
        throw Error("Chartboost startSession most be called before calling " + operation);
    // An empty location is sent as no argument at all, not as an empty text.
    return callIfEnabled(operation, location.isEmpty() ? QList<Value>() : QList<Value>{location});
}

}  // namespace tidewheel::ane
