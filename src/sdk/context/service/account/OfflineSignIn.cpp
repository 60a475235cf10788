#include "sdk/context/service/account/OfflineSignIn.h"

#include "core/core/PasswordDigest.h"
#include "sdk/context/service/Family.h"
#include "sdk/context/service/account/AccountAction.h"

#include <QRandomGenerator>

#include <array>

namespace tidewheel::platform::sdk {

namespace {

// As many as the screen can stand still for. Each check records its own count, so this may be raised.
constexpr int ITERATIONS = 100'000;
constexpr int SALT_BYTES = 16;
constexpr int DIGEST_BYTES = PASSWORD_DIGEST_BYTES;

constexpr auto SALT_FIELD = "salt";
constexpr auto ITERATIONS_FIELD = "iterations";
constexpr auto DIGEST_FIELD = "digest";

QByteArray digestOf(const QString& password, const QByteArray& salt, int iterations) {
    return passwordDigest(password.toUtf8(), salt, iterations);
}

Value makePasswordCheck(const QString& password) {
    std::array<quint32, SALT_BYTES / sizeof(quint32)> words{};
    QRandomGenerator::system()->generate(words.begin(), words.end());
    const QByteArray salt(reinterpret_cast<const char*>(words.data()), SALT_BYTES);
    return Value::record({{SALT_FIELD, QString(salt.toHex())},
                          {ITERATIONS_FIELD, ITERATIONS},
                          {DIGEST_FIELD, QString(digestOf(password, salt, ITERATIONS).toHex())}});
}

// Empty unless the value is exactly that many bytes in lower-case hexadecimal.
QByteArray readHex(const Value& value, int size) {
    const QByteArray digits = value.textOr().toLatin1();
    const QByteArray bytes = QByteArray::fromHex(digits);
    return bytes.size() == size && bytes.toHex() == digits ? bytes : QByteArray();
}

bool passes(const Value& check, const QString& password) {
    const QByteArray salt = readHex(check[SALT_FIELD], SALT_BYTES);
    const QByteArray expected = readHex(check[DIGEST_FIELD], DIGEST_BYTES);
    const int iterations = check[ITERATIONS_FIELD].toInt();
    // Text that is not Unicode has no one form in UTF-8, and so could pass for another password.
    if (salt.isEmpty() || expected.isEmpty() || iterations <= 0 || check[ITERATIONS_FIELD] != iterations ||
        !password.isValidUtf16())
        return false;

    // Every byte is compared, so that the time taken does not tell where they differ.
    const QByteArray actual = digestOf(password, salt, iterations);
    int difference = 0;
    for (int index = 0; index < DIGEST_BYTES; ++index)
        difference |= actual[index] ^ expected[index];
    return difference == 0;
}

}  // namespace

void OfflineSignIn::remember(ISDKCacheManager& cache, const QString& applicationKey, const QString& email,
                             const QString& password, const Value& answer) {
    const Value entry = answer.shallowCopy();
    entry.set(PASSWORD_CHECK, makePasswordCheck(password));
    cache.set(cache.generateCacheKey(AccountAction::AUTHENTICATE, applicationKey, email), entry);
}

Value OfflineSignIn::answer(const ISDKCacheManager& cache, const Value& request) {
    const Value entry = cache.get(cache.generateCacheKey(
        AccountAction::AUTHENTICATE, request[RequestParameter::APPLICATION_KEY], request[AccountProperty::EMAIL]));
    if (!passes(entry[PASSWORD_CHECK], request[AccountProperty::PASSWORD].textOr()))
        return {};
    const Value answer = entry.shallowCopy();
    answer.remove(PASSWORD_CHECK);
    return answer;
}

void OfflineSignIn::changePassword(ISDKCacheManager& cache, const QString& accountToken, const QString& password) {
    // Entries are keyed by the address as it was typed, so one account may have several.
    const QString prefix = cache.generateCacheKey(AccountAction::AUTHENTICATE);
    for (const auto& [key, entry] : cache.cacheData().members()) {
        if (key.startsWith(prefix) && entry[AccountProperty::ACCESS_TOKEN] == accountToken) {
            entry.set(PASSWORD_CHECK, makePasswordCheck(password));
            cache.set(key, entry);
        }
    }
}

}  // namespace tidewheel::platform::sdk
