#include "core/core/PasswordDigest.h"
#include "core/core/Error.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace tidewheel {
namespace {

QByteArray libcryptoDigest(const QByteArray& password, const QByteArray& salt, int iterations) {
    QByteArray digest(PASSWORD_DIGEST_BYTES, Qt::Uninitialized);
    EXPECT_EQ(PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                                reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), iterations,
                                EVP_sha256(), int(digest.size()), reinterpret_cast<unsigned char*>(digest.data())),
              1);
    return digest;
}

TEST(PasswordDigest, IsLibcryptosDerivationForEveryLengthOfPasswordAndSalt) {
    const struct {
        QByteArray password;
        QByteArray salt;
        int iterations;
    } cases[] = {
        {"passwd", "salt", 1},
        {"open sesame", "5f0c2e9a41d7b3866ac01e2f9d4b7a13", 2},
        {"", "", 3},
        {"", "5f0c2e9a41d7b3866ac01e2f9d4b7a13", 1000},
        {"Léa 🦊 mot de passe", QByteArray(51, 's'), 1000},  // the salt, the block's number and padding fill a block
        {QByteArray(64, 'p'), QByteArray(52, 's'), 1000},  // a key of a whole block; the padding spills into another
        {QByteArray(65, 'p'), QByteArray(64, 's'), 1000},  // a key longer than a block is hashed first
        {QByteArray(300, '\0'), QByteArray(200, '\xff'), 1000},
    };
    for (const auto& [password, salt, iterations] : cases) {
        EXPECT_EQ(passwordDigest(password, salt, iterations).toHex(),
                  libcryptoDigest(password, salt, iterations).toHex())
            << password.size() << " bytes, salt of " << salt.size() << ", " << iterations << " iterations";
    }
    // A known digest, from a sign-up of the earlier derivation.
    EXPECT_EQ(passwordDigest("open sesame", "5f0c2e9a41d7b3866ac01e2f9d4b7a13", 100'000).toHex(),
              "3072fa6ef541a1862800ed54f049ae696ea4029a60b331ac48fc771d7466a814");
    EXPECT_THROW(passwordDigest("open sesame", "salt", 0), Error);
}

}  // namespace
}  // namespace tidewheel
