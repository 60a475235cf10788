#include "sdk/context/session/SDKSession.h"

#include "core/core/Clock.h"
#include "sdk/utils/SDKLogger.h"

namespace tidewheel::platform::sdk {

void SDKSession::initialize() {
    sdkLog().info("SDKSession initialize()");
    dispatchEvent(SDKSessionEvent(SDKSessionEvent::SESSION_INITIALIZED));
}

void SDKSession::profileStart() {
    sdkLog().info("SDKSession profileStart()");
    _sessionId = "time-" + QString::number(Clock::date().toMSecsSinceEpoch()) + "-token-" + profileToken()->token();
    sdkLog().info("SDKSession generateSessionId()");
}

Ref<ISDKAccountToken> SDKSession::accountToken() {
    if (!_accountToken && isWebMode())
        throw SDKAccountTokenError("AccountToken undefined, please call account authenticate method");
    if (!_accountToken)
        _accountToken = make<SDKGuestAccountToken>();
    return _accountToken;
}

void SDKSession::setAccountToken(Ref<ISDKAccountToken> token) {
    if (token == _accountToken)
        return;
    _accountToken = std::move(token);
    dispatchEvent(SDKSessionAccountTokenEvent(SDKSessionAccountTokenEvent::SESSION_ACCOUNT_TOKEN_CHANGED,
                                              isWebMode() ? _accountToken : accountToken()));
}

Ref<ISDKProfileToken> SDKSession::profileToken() {
    if (!hasProfileToken())
        throw SDKProfileTokenError("ProfileToken undefined, please call profile authenticate method");
    if (!_profileToken)
        _profileToken = make<SDKGuestProfileToken>();
    return _profileToken;
}

void SDKSession::setProfileToken(Ref<ISDKProfileToken> token) {
    if (token == _profileToken)
        return;
    const Ref<ISDKProfileToken> previous = std::exchange(_profileToken, token);
    if (hasProfileToken())
        profileStart();
    else
        profileStop();
    dispatchEvent(
        SDKSessionProfileTokenEvent(SDKSessionProfileTokenEvent::SESSION_PROFILE_TOKEN_CHANGED, previous, token));
}

void SDKSession::setDeviceKey(std::optional<QString> deviceKey) {
    _deviceKey = std::move(deviceKey);
    dispatchEvent(SDKSessionDeviceRegisterEvent(SDKSessionDeviceRegisterEvent::DEVICE_REGISTERED, _deviceKey));
}

void SDKSession::setMarketKey(std::optional<QString> marketKey) {
    _marketKey = std::move(marketKey);
    dispatchEvent(SDKSessionMarketRegisterEvent(SDKSessionMarketRegisterEvent::MARKET_REGISTERED, _marketKey));
}

}  // namespace tidewheel::platform::sdk
