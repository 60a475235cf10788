#pragma once

// The salted digest that a password is checked against, so that the password itself need never be kept: PBKDF2 with
// HMAC-SHA-256. It takes as long as its iterations ask, and no longer.

#include <QByteArray>

namespace tidewheel::inline runtime {

constexpr int PASSWORD_DIGEST_BYTES = 32;

// PASSWORD_DIGEST_BYTES bytes. Throws Error when it cannot be worked out.
QByteArray passwordDigest(const QByteArray& password, const QByteArray& salt, int iterations);

}  // namespace tidewheel::inline runtime
