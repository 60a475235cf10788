#include "core/core/PasswordDigest.h"

#include "core/core/Error.h"

#include <openssl/evp.h>

namespace tidewheel::inline runtime {

QByteArray passwordDigest(const QByteArray& password, const QByteArray& salt, int iterations) {
    QByteArray digest(PASSWORD_DIGEST_BYTES, Qt::Uninitialized);
    if (iterations <= 0 ||
        PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), iterations,
                          EVP_sha256(), int(digest.size()), reinterpret_cast<unsigned char*>(digest.data())) != 1)
        throw Error("The password's digest cannot be worked out.");
    return digest;
}

}  // namespace tidewheel::inline runtime
