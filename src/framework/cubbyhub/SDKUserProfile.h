#pragma once

// The deprecated profile of the player. All but the user name now lives in SDKUtils::getUserData(), and every
// operation that only forwards there reports its deprecation.

#include "core/core/EventDispatcher.h"
#include "core/core/Value.h"

namespace tidewheel::cubbyhub {

class SDKBase;

class SDKUserProfile : public EventDispatcher {
public:
    // Throws Error unless the record's "id" is `id`.
    SDKUserProfile(Value record, const Value& id);

    QString username() const { return _record["username"].textOr(); }

    Value customData();
    void setCustomData(const Value& data);
    Value characterData() const;
    void setCharacterData(const Value& data);
    void clearCustomData();
    void clearCharacterData();
    void updateCustomData();

    // For the SDK and the host, not for game code.
    const Value& extractData() const { return _record; }
    Value userID() const { return _record["id"]; }
    void updateUserProfile(SDKBase& target);

private:
    Value _record;
    Value _customData;
};

}  // namespace tidewheel::cubbyhub
