#pragma once

// A family that has not signed in plays as a guest account with one guest child. Ready-made answers in the store let
// the platform's services treat them like any other family, without the gateway.

#include "family/moxui/command/MoxBaseCommand.h"
#include "sdk/context/manager/cache/ISDKCacheManager.h"
#include "sdk/context/service/profile/SDKProfile.h"

namespace tidewheel::moxui {

namespace sdk = platform::sdk;

struct MoxGuestCommand {
    static constexpr auto CREDENTIAL = "guestCredentialCommand";
    static constexpr auto PROFILE_AUTHENTICATE = "guestProfileAuthenticateCommand";
};

// Neither overwrites an answer that exists, so what the guest has played stays.
struct MoxGuestAccountCredentialUtils {
    // Makes the guest the account to resume, unless there is one.
    static void createAccount(sdk::ISDKCacheManager& cache);
    // Gives the guest child to an account that lists no child.
    static void createAccountProfiles(sdk::ISDKCacheManager& cache, const sdk::ISDKAccountToken& accountToken);
};

struct MoxGuestProfileCredentialUtils {
    static constexpr int DEFAULT_PROFILE_ID = 0;

    static Value createGuestProfileData(const sdk::ISDKProfileToken& profileToken);
    static void createGuestLocalProfileData(sdk::ISDKCacheManager& cache, const sdk::ISDKAccountToken& accountToken,
                                            const sdk::ISDKProfileToken& profileToken);
};

struct MoxGuestCredentialResult : MoxFlagResult {
    Ref<sdk::ISDKAccountToken> accountToken;

    bool authenticated() const { return accountToken; }
};

// Prepares the store for the guest account and hands out its token, which a register step gives to the session.
class MoxGuestCredentialCmd : public MoxBaseCommand {
public:
    using Result = MoxGuestCredentialResult;
    static constexpr auto ID = MoxGuestCommand::CREDENTIAL;
    MoxGuestCredentialCmd() : MoxBaseCommand(ID) {}

private:
    void internalExecute() override;
};

struct MoxGuestProfileAuthenticateResult : MoxFlagResult {
    Ref<sdk::ISDKProfile> profile;
    Ref<sdk::ISDKProfileToken> profileToken;
};

// The last resort in choosing a child: play is kept as the guest's, to be given to a child later. It cannot fail.
class MoxGuestProfileAuthenticateCmd : public MoxBaseCommand {
public:
    using Result = MoxGuestProfileAuthenticateResult;
    static constexpr auto ID = MoxGuestCommand::PROFILE_AUTHENTICATE;
    MoxGuestProfileAuthenticateCmd() : MoxBaseCommand(ID) {}

private:
    void internalExecute() override;
};

}  // namespace tidewheel::moxui
