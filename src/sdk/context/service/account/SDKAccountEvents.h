/*
 * Carries the results of account calls to listeners. The events that sign an account in share one
 * base, by which SDKPlatformAccountService recognises them, stores what they carry and puts their
 * token in the session before it passes them on. The factory at the end picks the event for each
 * answered action and fills it from the answer or the request.
 */
#pragma once

// The completion events of the account service.

#include "sdk/context/service/Family.h"
#include "sdk/context/service/account/SDKAccount.h"

namespace tidewheel::platform::sdk {

// The base of the completions that sign an account in: their token becomes the session's.
class ISDKAccountTokenServiceEvent : public EventKind<ISDKAccountTokenServiceEvent, SDKServiceCallEvent> {
public:
    ISDKAccountTokenServiceEvent(QString type, Ref<ISDKAccountToken> accountToken, Ref<ISDKAccount> account,
                                 bool isAmf = false, Options options = {})
        : EventKind(std::move(type), options), _accountToken(std::move(accountToken)), _account(std::move(account)),
          _isAmf(isAmf) {}

    // After a retrieve or a register, either may be null.
    const Ref<ISDKAccountToken>& accountToken() const { return _accountToken; }
    const Ref<ISDKAccount>& account() const { return _account; }
    // Whether the answer came over remoting.
    bool isAmf() const { return _isAmf; }

private:
    // A null here also clears the session's token, since the service passes it on as it is.
    Ref<ISDKAccountToken> _accountToken;
    // After a create it is built from the request and holds the password; after a sign-in the same
    // can happen when the answer has no account.
    Ref<ISDKAccount> _account;
    bool _isAmf;
};

// When caching is allowed, the service also stores a password check for the new account on this
// event, whatever the transport.
class SDKAccountCreateServiceEvent : public EventKind<SDKAccountCreateServiceEvent, ISDKAccountTokenServiceEvent> {
public:
    static constexpr auto ACCOUNT_CREATE_COMPLETED = "accountCreateCompleted";

    using EventKind::EventKind;
};

class SDKAccountAuthenticateServiceEvent
    : public EventKind<SDKAccountAuthenticateServiceEvent, ISDKAccountTokenServiceEvent> {
public:
    static constexpr auto ACCOUNT_AUTHENTICATE_COMPLETED = "accountAuthenticateCompleted";

    using EventKind::EventKind;
};

// If either part is missing, the service does not remember the account, yet the session still
// takes the token, null or not.
class SDKAccountRetrieveServiceEvent : public EventKind<SDKAccountRetrieveServiceEvent, ISDKAccountTokenServiceEvent> {
public:
    static constexpr auto ACCOUNT_RETRIEVE_COMPLETED = "accountRetrieveCompleted";

    using EventKind::EventKind;
};

class SDKAccountRegisterServiceEvent : public EventKind<SDKAccountRegisterServiceEvent, ISDKAccountTokenServiceEvent> {
public:
    static constexpr auto ACCOUNT_REGISTER_COMPLETED = "accountRegisterCompleted";

    using EventKind::EventKind;
};

// Not a sign-in: dispatching it leaves the session's token alone. The account is the guest when
// the answer has none.
class SDKAccountGetServiceEvent : public CompletionEvent<SDKAccountGetServiceEvent, Ref<ISDKAccount>> {
public:
    static constexpr auto ACCOUNT_GET_COMPLETED = "accountGetCompleted";

    using CompletionEvent::CompletionEvent;

    const Ref<ISDKAccount>& account() const { return payload(); }
};

// Both the account and the token are null when nobody has signed in on this device.
class SDKAccountGetLastLoggedAccountServiceEvent
    : public CompletionEvent<SDKAccountGetLastLoggedAccountServiceEvent, Ref<ISDKAccount>> {
public:
    static constexpr auto ACCOUNT_GET_LAST_LOGGED_COMPLETED = "accountGetLastLoggedCompleted";

    // The account comes before the token here, the reverse of the sign-in events.
    SDKAccountGetLastLoggedAccountServiceEvent(QString type, Ref<ISDKAccount> account,
                                               Ref<ISDKAccountToken> accountToken = {}, Options options = {})
        : CompletionEvent(std::move(type), std::move(account), options), _accountToken(std::move(accountToken)) {}

    const Ref<ISDKAccount>& account() const { return payload(); }
    const Ref<ISDKAccountToken>& accountToken() const { return _accountToken; }

private:
    // Merely reported: this event is outside the sign-in base, so dispatching it does not make the
    // token the session's.
    Ref<ISDKAccountToken> _accountToken;
};

class SDKAccountChangePasswordServiceEvent
    : public EventKind<SDKAccountChangePasswordServiceEvent, SDKServiceCallEvent> {
public:
    static constexpr auto ACCOUNT_CHANGE_PASSWORD_COMPLETED = "accountChangePasswordCompleted";

    using EventKind::EventKind;
};

class SDKAccountResetPasswordServiceEvent : public EventKind<SDKAccountResetPasswordServiceEvent, SDKServiceCallEvent> {
public:
    static constexpr auto ACCOUNT_RESET_PASSWORD_COMPLETED = "accountResetPasswordCompleted";

    using EventKind::EventKind;
};

// logout() makes this event itself right after it issues the request, so it does not prove that
// the gateway has answered.
class SDKAccountLogoutServiceEvent : public EventKind<SDKAccountLogoutServiceEvent, SDKServiceCallEvent> {
public:
    static constexpr auto ACCOUNT_LOGOUT_COMPLETED = "accountLogoutCompleted";

    using EventKind::EventKind;
};

class SDKPlatformAccountServiceEventFactory : public ISDKServiceEventFactory {
public:
    explicit SDKPlatformAccountServiceEventFactory(
        Ref<ISDKAccounDefinitionFactory> factory = make<SDKPlatformAccountDefinitionFactory>())
        : _factory(std::move(factory)) {}

    Completion create(const BaseSDKDataServiceEvent& dataEvent) override;

private:
    Completion createSignIn(const BaseSDKDataServiceEvent& dataEvent) const;
    Ref<ISDKAccount> accountIfAny(const Value& answer) const;
    Ref<ISDKAccountToken> tokenIfAny(const Value& answer) const;

    // Decides which classes stand for accounts and tokens. A caller may pass its own subclass but
    // not null, as it is used without a check.
    Ref<ISDKAccounDefinitionFactory> _factory;
};

}  // namespace tidewheel::platform::sdk
