#pragma once

// The facts that every request needs: which application asks, where, for which parent and child, and in which mode.

#include "core/core/Error.h"
#include "core/core/EventDispatcher.h"
#include "sdk/context/session/SDKSessionEvents.h"
#include "sdk/utils/service/SDKServiceDefinition.h"

namespace tidewheel::platform::sdk {

class SDKAccountTokenError : public Error {
public:
    using Error::Error;
};

class SDKProfileTokenError : public Error {
public:
    using Error::Error;
};

class SDKSession : public EventDispatcher {
public:
    // Every call goes to the gateway and there are no guests.
    static constexpr auto SESSION_MODE_WEB = "session-mode-web";
    static constexpr auto SESSION_MODE_MOBILE = "session-mode-mobile";

    SDKSession(QString applicationKey, QString gateway)
        : _applicationKey(std::move(applicationKey)), _gateway(std::move(gateway)) {}

    // Sends SESSION_INITIALIZED before it returns.
    void initialize();
    // Makes a new session id.
    void profileStart();
    void profileStop() { _sessionId.clear(); }

    const QString& applicationKey() const { return _applicationKey; }
    const QString& gateway() const { return _gateway; }
    // Groups the queued requests of one child's sitting. It holds the profile token; empty until one is set.
    const QString& sessionId() const { return _sessionId; }

    // Never null: when none is set, the guest's token, or in web mode an SDKAccountTokenError.
    Ref<ISDKAccountToken> accountToken();
    void setAccountToken(Ref<ISDKAccountToken> token);
    // Never null: when none is set, the guest's token, or in web mode an SDKProfileTokenError.
    Ref<ISDKProfileToken> profileToken();
    void setProfileToken(Ref<ISDKProfileToken> token);
    // Whether `profileToken` would answer rather than throw.
    bool hasProfileToken() const { return _profileToken || !isWebMode(); }

    const std::optional<QString>& deviceKey() const { return _deviceKey; }
    void setDeviceKey(std::optional<QString> deviceKey);
    const std::optional<QString>& marketKey() const { return _marketKey; }
    void setMarketKey(std::optional<QString> marketKey);

    // The last probe's verdict. It informs the application; no call is routed by it.
    bool isOffline() const { return _isOffline; }
    void setIsOffline(bool isOffline) { _isOffline = isOffline; }
    const QString& mode() const { return _mode; }
    void setMode(QString mode) { _mode = std::move(mode); }
    bool isWebMode() const { return _mode == SESSION_MODE_WEB; }
    // Whether the local store outlives a sign-out.
    bool persistentData() const { return _persistentData; }
    void setPersistentData(bool persistentData) { _persistentData = persistentData; }
    const QString& defaultOnlineDataServiceType() const { return _onlineType; }
    void setDefaultOnlineDataServiceType(QString type) { _onlineType = std::move(type); }

private:
    QString _applicationKey;
    QString _gateway;
    QString _sessionId;
    Ref<ISDKAccountToken> _accountToken;
    Ref<ISDKProfileToken> _profileToken;
    std::optional<QString> _deviceKey;
    std::optional<QString> _marketKey;
    QString _mode = SESSION_MODE_WEB;
    QString _onlineType = SDKDataServiceType::AMF;
    bool _isOffline = false;
    bool _persistentData = false;
};

using ISDKSession = SDKSession;

}  // namespace tidewheel::platform::sdk
