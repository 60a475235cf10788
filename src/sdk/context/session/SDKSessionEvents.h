#pragma once

// What a session reports, each inside the write that causes it.

#include "core/core/Event.h"
#include "sdk/context/session/SDKTokens.h"

#include <optional>

namespace tidewheel::platform::sdk {

class SDKSessionEvent : public EventKind<SDKSessionEvent> {
public:
    static constexpr auto SESSION_INITIALIZED = "sessionInitialized";

    using EventKind::EventKind;
};

class SDKSessionAccountTokenEvent : public EventKind<SDKSessionAccountTokenEvent> {
public:
    static constexpr auto SESSION_ACCOUNT_TOKEN_CHANGED = "sessionAccountTokenChanged";

    SDKSessionAccountTokenEvent(const QString& type, Ref<ISDKAccountToken> accountToken)
        : EventKind(type), _accountToken(std::move(accountToken)) {}

    const Ref<ISDKAccountToken>& accountToken() const { return _accountToken; }

private:
    Ref<ISDKAccountToken> _accountToken;
};

// Either token may be null.
class SDKSessionProfileTokenEvent : public EventKind<SDKSessionProfileTokenEvent> {
public:
    static constexpr auto SESSION_PROFILE_TOKEN_CHANGED = "sessionProfileTokenChanged";

    SDKSessionProfileTokenEvent(const QString& type, Ref<ISDKProfileToken> oldToken, Ref<ISDKProfileToken> newToken)
        : EventKind(type), _oldToken(std::move(oldToken)), _newToken(std::move(newToken)) {}

    const Ref<ISDKProfileToken>& oldProfileToken() const { return _oldToken; }
    const Ref<ISDKProfileToken>& newProfileToken() const { return _newToken; }

private:
    Ref<ISDKProfileToken> _oldToken;
    Ref<ISDKProfileToken> _newToken;
};

class SDKSessionDeviceRegisterEvent : public EventKind<SDKSessionDeviceRegisterEvent> {
public:
    static constexpr auto DEVICE_REGISTERED = "deviceRegistered";

    SDKSessionDeviceRegisterEvent(const QString& type, std::optional<QString> deviceKey)
        : EventKind(type), _deviceKey(std::move(deviceKey)) {}

    const std::optional<QString>& deviceKey() const { return _deviceKey; }

private:
    std::optional<QString> _deviceKey;
};

class SDKSessionMarketRegisterEvent : public EventKind<SDKSessionMarketRegisterEvent> {
public:
    static constexpr auto MARKET_REGISTERED = "marketRegistered";

    SDKSessionMarketRegisterEvent(const QString& type, std::optional<QString> marketKey)
        : EventKind(type), _marketKey(std::move(marketKey)) {}

    const std::optional<QString>& marketKey() const { return _marketKey; }

private:
    std::optional<QString> _marketKey;
};

}  // namespace tidewheel::platform::sdk
