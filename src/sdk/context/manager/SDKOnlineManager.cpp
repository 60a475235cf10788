/*
 * Sends a request to the gateway and takes the first thing that ends it as the verdict:
 * completion, an error, a refusing status or the time-out. The probe passes the verdict to its
 * manager, which updates the session before it dispatches the event, so listeners already find the
 * new state there. When probes overlap, each reports, and the last to end decides what the session
 * says.
 */
#include "sdk/context/manager/SDKOnlineManager.h"

#include "core/core/Scheduler.h"
#include "core/io/Files.h"
#include "core/net/UrlLoader.h"
#include "sdk/utils/SDKLogger.h"
#include "sdk/utils/service/GatewayStall.h"

namespace tidewheel::platform::sdk {

// One request to the gateway's bare address. Its time-out holds it until it ends.
class SDKOnlineManager::Probe : public Object {
    static constexpr auto TIMED_OUT = "time-out";

public:
    explicit Probe(SDKOnlineManager* manager) : _manager(manager) {}

    void start(const QString& gateway) {
        _loader->addEventListener(HttpStatusEvent::HTTP_STATUS, this, &Probe::onStatus);
        _loader->addEventListener(Event::COMPLETE, this, [this] { end(true, "complete"); });
        _loader->addEventListener(ErrorEvent::IO_ERROR, this,
                                  [this](const ErrorEvent& error) { end(false, error.text()); });
        // The captured Ref keeps the probe alive, since checkConnection() does not store it.
        _timeOut = Scheduler::after(TIME_OUT_DELAY, [self = Ref<Probe>(this)] { self->end(false, TIMED_OUT); });
        // Comes last, so that the listeners and the time-out exist before the request can end.
        _loader->load(gateway);
    }

private:
    void onStatus(const HttpStatusEvent& event) {
        sdkLog().debug("SDKOnlineManager status {0}", event.status());
        // These three statuses decide nothing yet; the probe waits for completion or an error. A
        // 404, for example, ends it at once as offline.
        if (event.status() != 200 && event.status() != 304 && event.status() != 0)
            end(false, "refused");
    }

    void end(bool isOnline, const QString& reason) {
        // Every ending is noted, with true only for a time-out.
        GatewayStall::note(reason == TIMED_OUT);
        Scheduler::cancel(_timeOut);
        // Listening stops before the loader is closed, so that closing cannot bring a second
        // verdict.
        _loader->removeEventListeners(this);
        _loader->close();
        _manager->report(isOnline, reason);
    }

    Ref<SDKOnlineManager> _manager;
    Ref<UrlLoader> _loader = make<UrlLoader>();
    Scheduler::TaskId _timeOut;
};

void SDKOnlineManager::checkConnection() {
    sdkLog().debug("SDKOnlineManager checkConnection()");
    if (Files::isRemote(_session->gateway()))
        make<Probe>(this)->start(_session->gateway());
    else
        report(false, "no gateway");
}

void SDKOnlineManager::report(bool isOnline, const QString& reason) {
    sdkLog().debug("SDKOnlineManager {0}: {1}", isOnline ? "online" : "offline", reason);
    _session->setIsOffline(!isOnline);
    dispatchEvent(SDKOnlineManagerEvent(SDKOnlineManagerEvent::ONLINE_STATUS_UPDATE, isOnline));
}

}  // namespace tidewheel::platform::sdk
