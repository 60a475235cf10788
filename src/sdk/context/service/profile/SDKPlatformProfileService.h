#pragma once

// The children of the account that is signed in. Listing, reading and signing in work offline; changes do not.

#include "sdk/context/service/profile/ProfileDataServices.h"
#include "sdk/context/service/profile/SDKProfileEvents.h"

namespace tidewheel::platform::sdk {

class SDKPlatformProfileService : public FamilyService<SDKPlatformProfileDataServiceFactory> {
public:
    using FamilyService::FamilyService;

    // Makes the child's token the session's.
    void authenticate(int profileId);
    // Also signs the new child in.
    void create(const QString& name, const std::optional<QDateTime>& birthday = {});
    void edit(int profileId, const QString& name, const std::optional<QDateTime>& birthday = {});
    void get(const QString& profileId);
    void getAll();
    void deleteProfile(int profileId);
    // Answers inside the call.
    void getLastLoggedProfile();

protected:
    QString route(const SDKServiceDefinition& definition, const ServiceValues& values) override;
    void dispatchSdkResultEvent(const SDKServiceCallEvent& event) override;
    Ref<ISDKServiceEventFactory> createServiceEventFactory() override;

private:
    void stampLastLogin(const QString& profileToken);
};

using ISDKProfileService = SDKPlatformProfileService;

}  // namespace tidewheel::platform::sdk
