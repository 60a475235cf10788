#pragma once

// A write that waits in the offline queue for the next synchronisation.

#include "core/core/Value.h"
#include "sdk/context/session/SDKTokens.h"

namespace tidewheel::platform::sdk {

// A view of the record in the store: copies share it, a change shows in the queue at once (flush to keep it), and
// two views are equal when they show the same record.
class SDKServiceRequestCache {
public:
    static constexpr auto TYPE_NAME = "SDKServiceRequestCache";
    static constexpr auto GENERATED_GUEST_TOKEN_PREFIX = "generated_token-";

    // A request without a session id is the guest's.
    SDKServiceRequestCache(const QString& sessionId, const QString& action, const Value& params);
    explicit SDKServiceRequestCache(Value record) : _record(std::move(record)) {}

    QString sessionId() const;
    void setSessionId(const QString& sessionId);
    QString action() const;
    void setAction(const QString& action);
    // The live request record.
    Value params() const;
    void setParams(const Value& params);

    bool isGuestRequest() const;
    // Whether it carries a real child's own token, as a round or a reward does.
    bool isChildsRequest() const;
    // Hands a guest's request to a real child. An account token in the request stays.
    void registerGuestTokenTo(const ISDKProfileToken& profileToken);

    const Value& record() const { return _record; }
    bool operator==(const SDKServiceRequestCache& other) const;

private:
    Value _record;
};

using ISDKServiceRequestCache = SDKServiceRequestCache;

}  // namespace tidewheel::platform::sdk
