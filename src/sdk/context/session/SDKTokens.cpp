#include "sdk/context/session/SDKTokens.h"

namespace tidewheel::platform::sdk {

Value ISDKAccountToken::serialize() const {
    return Value::record({{AccountProperty::ACCESS_TOKEN, token()}});
}

Ref<SDKAccountToken> SDKAccountToken::fromText(const QString& token) {
    return make<SDKAccountToken>(Value::record({{AccountProperty::ACCESS_TOKEN, token}}));
}

QString SDKAccountToken::token() const {
    return _record[AccountProperty::ACCESS_TOKEN].textOr();
}

Ref<SDKProfileToken> SDKProfileToken::fromText(const QString& token) {
    return make<SDKProfileToken>(Value::record({{ProfileProperty::ACCESS_TOKEN, token}}));
}

QString SDKProfileToken::token() const {
    return _record[ProfileProperty::ACCESS_TOKEN].textOr();
}

QString SDKGuestProfileToken::replaceMarker(QString text, const ISDKProfileToken& profileToken) {
    const QString marker = TOKEN;
    if (const auto position = text.indexOf(marker); position >= 0)
        text.replace(position, marker.size(), profileToken.token());
    return text;
}

}  // namespace tidewheel::platform::sdk
