#pragma once

// Lets a parent who has signed in on this device do so again without a connection. The password is never stored:
// each entry keeps a salted PBKDF2 digest to check it against.

#include "sdk/context/manager/cache/ISDKCacheManager.h"

namespace tidewheel::platform::sdk {

struct OfflineSignIn {
    static constexpr auto PASSWORD_CHECK = "passwordCheck";

    // Keeps `answer`, which must hold no password, as what a sign-in with these credentials gives.
    static void remember(ISDKCacheManager& cache, const QString& applicationKey, const QString& email,
                         const QString& password, const Value& answer);
    // The answer kept for the credentials of a sign-in request; absent for an unknown address or another password.
    static Value answer(const ISDKCacheManager& cache, const Value& request);
    // From now on only `password` signs the account with that token in.
    static void changePassword(ISDKCacheManager& cache, const QString& accountToken, const QString& password);
};

}  // namespace tidewheel::platform::sdk
