#pragma once

// The connection probe: finds out whether the gateway can be reached and notes the verdict in the session.

#include "sdk/context/session/SDKSession.h"

namespace tidewheel::platform::sdk {

class SDKOnlineManagerEvent : public EventKind<SDKOnlineManagerEvent> {
public:
    static constexpr auto ONLINE_STATUS_UPDATE = "onlineStatusUpdate";

    SDKOnlineManagerEvent(const QString& type, bool isOnline) : EventKind(type), _isOnline(isOnline) {}

    bool isOnline() const { return _isOnline; }

private:
    bool _isOnline;
};

class SDKOnlineManager : public EventDispatcher {
public:
    static constexpr int TIME_OUT_DELAY = 5000;

    explicit SDKOnlineManager(Ref<ISDKSession> session) : _session(std::move(session)) {}

    // Ends with one ONLINE_STATUS_UPDATE: inside the call when the request cannot even start. Probes may overlap.
    void checkConnection();

private:
    class Probe;

    void report(bool isOnline, const QString& reason);

    Ref<ISDKSession> _session;
};

using ISDKOnlineManager = SDKOnlineManager;

}  // namespace tidewheel::platform::sdk
