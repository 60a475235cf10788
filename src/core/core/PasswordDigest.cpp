#include "core/core/PasswordDigest.h"

#include "core/core/Error.h"

#include <QtEndian>

// libcrypto's own derivation copies whole digest contexts several times a round, which makes it take three and a half
// times as long as the hashing; this takes up the hash's bare state instead, through calls that libcrypto keeps but
// deprecates.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <functional>

namespace tidewheel::inline runtime {
namespace {

using Block = std::array<unsigned char, SHA256_CBLOCK>;

// The state's words, as the digest's bytes, at the start of `bytes`.
void putState(const SHA256_CTX& state, unsigned char* bytes) {
    for (const SHA_LONG word : state.h) {
        qToBigEndian(quint32(word), bytes);
        bytes += sizeof(quint32);
    }
}

// PBKDF2 with HMAC-SHA-256 for one block of output. HMAC hashes a pad of the key and then the message, so the state
// after each pad is worked out once. A round's message is the last round's digest, which with its padding fills one
// block, so a round costs two compressions and nothing else.
QByteArray derive(const QByteArray& password, const QByteArray& salt, int iterations) {
    Block key{};
    if (password.size() > qsizetype(key.size()))
        SHA256(reinterpret_cast<const unsigned char*>(password.constData()), password.size(), key.data());
    else
        std::copy(password.begin(), password.end(), key.begin());
    const auto padded = [&](unsigned char pad) {
        Block block;
        std::transform(key.begin(), key.end(), block.begin(), [pad](unsigned char byte) { return byte ^ pad; });
        SHA256_CTX state;
        SHA256_Init(&state);
        SHA256_Update(&state, block.data(), block.size());
        return state;
    };
    const SHA256_CTX inner = padded(0x36);
    const SHA256_CTX outer = padded(0x5c);

    // The first round's message is the salt and the block's number, 1.
    std::array<unsigned char, SHA256_DIGEST_LENGTH> round{};
    SHA256_CTX state = inner;
    SHA256_Update(&state, salt.constData(), salt.size());
    SHA256_Update(&state, "\0\0\0\1", 4);
    SHA256_Final(round.data(), &state);
    state = outer;
    SHA256_Update(&state, round.data(), round.size());
    SHA256_Final(round.data(), &state);

    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest = round;
    // After the digest, the padding: one bit, and the length in bits of what the pad's block and the digest make.
    Block message{};
    message[round.size()] = 0x80;
    qToBigEndian(quint32(8 * (SHA256_CBLOCK + SHA256_DIGEST_LENGTH)), message.end() - sizeof(quint32));
    for (int left = iterations - 1; left > 0; --left) {
        std::copy(round.begin(), round.end(), message.begin());
        state = inner;
        SHA256_Transform(&state, message.data());
        putState(state, message.data());
        state = outer;
        SHA256_Transform(&state, message.data());
        putState(state, round.data());
        std::transform(digest.begin(), digest.end(), round.begin(), digest.begin(), std::bit_xor());
    }
    return {reinterpret_cast<const char*>(digest.data()), qsizetype(digest.size())};
}

}  // namespace

QByteArray passwordDigest(const QByteArray& password, const QByteArray& salt, int iterations) {
    static_assert(PASSWORD_DIGEST_BYTES == SHA256_DIGEST_LENGTH, "one block of output");
    if (iterations <= 0)
        throw Error("The password's digest cannot be worked out.");
    return derive(password, salt, iterations);
}

}  // namespace tidewheel::inline runtime
