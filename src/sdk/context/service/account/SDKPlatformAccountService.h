#pragma once

// Creates a parent's account and signs it in and out. It keeps no account of its own: who is signed in is the
// session's token together with a few entries of the store.

#include "sdk/context/service/account/AccountDataServices.h"
#include "sdk/context/service/account/SDKAccountEvents.h"

namespace tidewheel::platform::sdk {

class SDKPlatformAccountService : public FamilyService<SDKPlatformAccountDataServiceFactory> {
public:
    using FamilyService::FamilyService;

    // Asks for the account that is bound to this device.
    void retrieve();
    // Resumes the account with that token, also without a connection.
    void register_(const QString& accountToken);
    void create(const QString& email, const QString& password);
    // Works without a connection for a parent who has signed in here before.
    void authenticate(const QString& email, const QString& password);
    void changePassword(const QString& password);
    void get();
    // Answers inside the call.
    void getLastLoggedAccount();
    void resetPassword(const QString& email);
    // Completes inside the call, and again (or fails) when the gateway answers. Unless the session keeps persistent
    // data this empties the store, all but the children's unsent play.
    void logout();

protected:
    QString route(const SDKServiceDefinition& definition, const ServiceValues& values) override;
    Ref<BaseDataService> getDataServiceImpl(const SDKServiceDefinition& definition,
                                            const ServiceValues& values) override;
    void dispatchSdkResultEvent(const SDKServiceCallEvent& event) override;
    bool cacheResult(const BaseSDKDataServiceEvent& dataEvent) override;
    Value storedForm(const Value& answer) const override;
    Ref<ISDKServiceEventFactory> createServiceEventFactory() override;

private:
    QString mobileRoute(const SDKServiceDefinition& definition, const ServiceValues& values);
    void rememberAccount(const ISDKAccount& account, const ISDKAccountToken& token);
    void rememberCreation(const ISDKAccount& account, const ISDKAccountToken& token);
    void rememberSignIn(const Value& request, const Value& answer);
    void forgetSignIn();
};

using ISDKAccountService = SDKPlatformAccountService;

}  // namespace tidewheel::platform::sdk
