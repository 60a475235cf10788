/*
 * Reads and changes one queued request through its record, which holds a session id, an action and
 * the request's params. Whose request it is follows from the session id alone for a guest, and
 * from session id and access token together for a child. Handing over a guest's request rewrites
 * both in place.
 */
#include "sdk/context/manager/cache/SDKServiceRequestCache.h"

namespace tidewheel::platform::sdk {

namespace {

const QString SESSION_ID = "sessionId";
const QString ACTION = "action";
const QString PARAMS = "params";

// The guest marker in the generated id is what `isGuestRequest` looks for. Used on reading as
// well, so a record without a session id also counts as the guest's.
QString orGuestSession(const QString& sessionId) {
    return sessionId.isEmpty()
               ? QString(SDKServiceRequestCache::GENERATED_GUEST_TOKEN_PREFIX) + SDKGuestProfileToken::TOKEN
               : sessionId;
}

}  // namespace

SDKServiceRequestCache::SDKServiceRequestCache(const QString& sessionId, const QString& action, const Value& params)
    : _record(Value::record({{SESSION_ID, orGuestSession(sessionId)}, {ACTION, action}, {PARAMS, params}})) {
    _record.setClassName(TYPE_NAME);
}

QString SDKServiceRequestCache::sessionId() const {
    return orGuestSession(_record[SESSION_ID].textOr());
}

void SDKServiceRequestCache::setSessionId(const QString& sessionId) {
    _record.set(SESSION_ID, orGuestSession(sessionId));
}

QString SDKServiceRequestCache::action() const {
    return _record[ACTION].textOr();
}

void SDKServiceRequestCache::setAction(const QString& action) {
    _record.set(ACTION, action);
}

Value SDKServiceRequestCache::params() const {
    return _record[PARAMS];
}

void SDKServiceRequestCache::setParams(const Value& params) {
    _record.set(PARAMS, params);
}

bool SDKServiceRequestCache::isGuestRequest() const {
    return sessionId().contains(QLatin1String(SDKGuestProfileToken::TOKEN));
}

bool SDKServiceRequestCache::isChildsRequest() const {
    // With access token "abc", the session "generated_token-abc" ends in "token-abc" and matches;
    // a request that carries some other token, such as the account's, does not.
    return !isGuestRequest() && sessionId().endsWith("token-" + params()[ProfileProperty::ACCESS_TOKEN].toText());
}

void SDKServiceRequestCache::registerGuestTokenTo(const ISDKProfileToken& profileToken) {
    if (!isGuestRequest() || profileToken.isGuest())
        return;
    // Once the marker is replaced this is no longer a guest request, so a second call changes
    // nothing.
    setSessionId(SDKGuestProfileToken::replaceMarker(sessionId(), profileToken));
    if (params()[ProfileProperty::ACCESS_TOKEN] == SDKGuestProfileToken::TOKEN)
        params().set(ProfileProperty::ACCESS_TOKEN, profileToken.token());
}

bool SDKServiceRequestCache::operator==(const SDKServiceRequestCache& other) const {
    return _record.isSame(other._record);
}

}  // namespace tidewheel::platform::sdk
