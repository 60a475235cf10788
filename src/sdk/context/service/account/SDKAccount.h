#pragma once

// A parent's account, and the guest that stands in until somebody signs in.

#include "sdk/context/service/SDKBaseDefinition.h"
#include "sdk/context/session/SDKTokens.h"

namespace tidewheel::platform::sdk {

class SDKAccount : public SDKBaseDefinition {
public:
    using SDKBaseDefinition::SDKBaseDefinition;

    QString email() const { return getPropertyAsString(AccountProperty::EMAIL); }
    // Only an account that was built from a request has one. It is never stored.
    QString password() const { return getPropertyAsString(AccountProperty::PASSWORD); }
    std::optional<QDateTime> lastLogin() const { return getPropertyAsDate(AccountProperty::LAST_LOGIN); }
    bool newsletter() const { return getPropertyAsBoolean(AccountProperty::NEWSLETTER); }
    virtual bool isGuest() const { return false; }

    // The record itself, not a copy.
    const Value& serialize() const { return record(); }
    QString toString() const { return "[SDKAccount " + email() + ']'; }
};

using ISDKAccount = SDKAccount;

class SDKGuestAccount : public SDKAccount {
public:
    SDKGuestAccount() : SDKAccount(nullptr) {}

    bool isGuest() const override { return true; }
};

// No record at all, or one that carries the guest account marker, stands for the guest.
class SDKPlatformAccountDefinitionFactory : public virtual Object {
public:
    virtual Ref<ISDKAccount> createAccount(const Value& record) const;
    virtual Ref<ISDKAccountToken> createAccountToken(const Value& record) const;
};

using ISDKAccounDefinitionFactory = SDKPlatformAccountDefinitionFactory;

}  // namespace tidewheel::platform::sdk
