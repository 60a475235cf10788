#pragma once

// The access tokens of a parent's account and of a child's profile, and those that stand for a family that has not
// signed in. A token's text never goes into a log.

#include "core/core/Object.h"
#include "core/core/Value.h"

namespace tidewheel::platform::sdk {

// The fields of an account record.
struct AccountProperty {
    static constexpr auto EMAIL = "email";
    static constexpr auto PASSWORD = "password";
    static constexpr auto ACCESS_TOKEN = "access_token";
    static constexpr auto LAST_LOGIN = "last_login";
    static constexpr auto NEWSLETTER = "newsletter";
};

// The fields of a child's profile record.
struct ProfileProperty {
    static constexpr auto ID = "id";
    static constexpr auto NAME = "name";
    static constexpr auto BIRTHDAY = "birthday";
    static constexpr auto CREATED_AT = "created_at";
    static constexpr auto AVATAR = "avatar";
    static constexpr auto LAST_LOGIN = "last_login";
    static constexpr auto ACCESS_TOKEN = "access_token";
};

class ISDKAccountToken : public virtual Object {
public:
    virtual QString token() const = 0;
    virtual bool isGuest() const { return false; }
    // A new record {access_token}.
    Value serialize() const;
};

class ISDKProfileToken : public virtual Object {
public:
    virtual QString token() const = 0;
    virtual bool isGuest() const { return false; }
};

// Reads the "access_token" of a record that it shares with its maker.
class SDKAccountToken : public ISDKAccountToken {
public:
    explicit SDKAccountToken(Value record) : _record(std::move(record)) {}
    static Ref<SDKAccountToken> fromText(const QString& token);

    QString token() const override;
    static QString toString() { return "[SDKAccountToken]"; }

private:
    Value _record;
};

// Reads the "access_token" of a record that it shares with its maker.
class SDKProfileToken : public ISDKProfileToken {
public:
    explicit SDKProfileToken(Value record) : _record(std::move(record)) {}
    static Ref<SDKProfileToken> fromText(const QString& token);

    QString token() const override;
    static QString toString() { return "[SDKProfileToken]"; }

private:
    Value _record;
};

class SDKGuestAccountToken : public ISDKAccountToken {
public:
    static constexpr auto TOKEN = "ppl_anony-family-marker";

    QString token() const override { return TOKEN; }
    bool isGuest() const override { return true; }
};

class SDKGuestProfileToken : public ISDKProfileToken {
public:
    static constexpr auto TOKEN = "kid_anony-pupils-marker";

    // The session id or store key with the child's token in place of the first marker.
    static QString replaceMarker(QString text, const ISDKProfileToken& profileToken);

    QString token() const override { return TOKEN; }
    bool isGuest() const override { return true; }
};

}  // namespace tidewheel::platform::sdk
