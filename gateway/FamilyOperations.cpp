#include "core/core/Json.h"
#include "gateway/Operation.h"
#include "gateway/StoredJson.h"

namespace tidewheel::gateway {
namespace {

constexpr int PASSWORD_ITERATIONS = 100'000;
constexpr int SHORTEST_PASSWORD = 6;
constexpr int MOST_CHILDREN = 4;
// What an account or a device keeps of metadata, in JSON. The game keeps only its market's name there, and the
// family's other apps a few settings beside it; every call with the account's token reads it again.
constexpr qsizetype LARGEST_METADATA = 4 << 20;
// And at most so many values, since reading it back costs by the value: 4 MiB of empty lists would take some 350 MiB
// once read, 500,000 values of any kind some 250 MiB at most, which the gateway's budget holds.
constexpr qint64 MOST_METADATA_VALUES = 500'000;

// Devices

Value registerDevice(const Call& call) {
    call.checkApplicationKey();
    const Value registration = call.database.first(
        "INSERT INTO device (identifier, token, created_at, updated_at) VALUES (?1, ?2, ?3, ?3) "
        "ON CONFLICT (identifier) DO UPDATE SET access_counter = access_counter + 1, updated_at = ?3 "
        "RETURNING id, CAST(id AS TEXT) AS device_id, identifier AS device_key, token AS device_transformed_key, "
        "access_counter, created_at, updated_at",
        {call.text("device_key"), randomToken(), now()});
    return Value::record({{"registration", registration}});
}

// Accounts

// Takes the same time wherever the digests differ.
bool sameDigest(const QString& expected, const QString& actual) {
    int difference = expected.size() != actual.size();
    for (qsizetype index = 0; index < std::min(expected.size(), actual.size()); ++index)
        difference |= expected[index].unicode() ^ actual[index].unicode();
    return difference == 0;
}

// Text that is not Unicode has no one form in UTF-8, so its digest would let in other texts too.
bool isPassword(const QString& text) {
    return text.size() >= SHORTEST_PASSWORD && text.isValidUtf16();
}

void storePassword(const Call& call, const Value& account) {
    if (!isPassword(call.text("password")))
        throw Refusal("InvalidPasswordException", "A password has at least 6 characters.");
    call.database.run("UPDATE account SET salt = ?, iterations = ?, digest = ? WHERE id = ?",
                      {call.password->salt, call.password->iterations, call.digest, account["id"]});
}

// A new password, salted afresh, when storePassword() would take it.
std::optional<Password> newPassword(const Call& call) {
    const Value password = call["password"];
    if (!password.isText() || !isPassword(password.toText()))
        return std::nullopt;
    return Password{password.toText(), randomToken(), PASSWORD_ITERATIONS};
}

// Without the last login, which comes after the metadata: reaching it would read through the metadata, and signing in
// reads it back as it changes it.
Value accountWithEmail(const Call& call) {
    call.checkApplicationKey();
    return call.database.first(
        "SELECT id, email, salt, iterations, digest, token FROM account WHERE folded_email = fold(?)",
        {call.text("email").trimmed()});
}

// The password sent, with the salt of the account that the address names. When no account has that address, a salt
// made up, so that the answer takes as long and tells no one which addresses have accounts.
std::optional<Password> passwordSent(const Call& call) {
    if (!call["password"].isText())
        return std::nullopt;
    const Value account = accountWithEmail(call);
    if (account.isAbsent())
        return Password{call["password"].toText(), randomToken(), PASSWORD_ITERATIONS};
    return Password{call["password"].toText(), account["salt"].toText(), account["iterations"].toInt()};
}

Refusal accountNotFound() {
    return {"AccountNotFoundException", "No account has these credentials."};
}

Value accountRecord(const Value& account) {
    return Value::record({{"email", account["email"]}, {"last_login", account["last_login"]}, {"newsletter", false}});
}

Value credentials(const Value& account) {
    return Value::record({{"account", accountRecord(account)}, {"access_token", account["token"]}});
}

Value signIn(const Call& call, const Value& account) {
    call.database.run("UPDATE device SET account_id = ? WHERE token = ?", {account["id"], call.deviceKeyHeader});
    return credentials(call.database.first(
        "UPDATE account SET last_login = ? WHERE id = ? RETURNING email, token, last_login", {now(), account["id"]}));
}

Value createAccount(const Call& call) {
    if (accountWithEmail(call).isRecord())
        throw Refusal("AccountAlreadyExistException", "An account with this address exists.");
    const QString email = call.text("email").trimmed();
    if (!email.contains('@'))
        throw Refusal(Refusal::INVALID_REQUEST, "\"email\" must be an address.");
    const Value account = call.database.first("INSERT INTO account (email, folded_email, token, salt, iterations, "
                                              "digest) VALUES (?1, fold(?1), ?2, '', 0, '') "
                                              "RETURNING id",
                                              {email, randomToken()});
    storePassword(call, account);
    return signIn(call, account);
}

// The digest was worked out with the salt that the account had a moment ago; should the password have changed since,
// the digests differ. A password that is no text at all is refused as a wrong one is, so that the answer tells no one
// whether the address has an account.
Value authenticateAccount(const Call& call) {
    const Value account = accountWithEmail(call);
    const Value password = call["password"];
    if (account.isAbsent() || !password.isText() || !password.toText().isValidUtf16() ||
        !sameDigest(account["digest"].toText(), call.digest))
        throw accountNotFound();
    return signIn(call, account);
}

Value retrieveAccount(const Call& call) {
    call.checkApplicationKey();
    // The account's token comes before its metadata; the last login, after it, is read from the index.
    const Value account = call.database.first(
        "SELECT email, token, last_login FROM account INDEXED BY account_by_token WHERE token = (SELECT account.token "
        "FROM account JOIN device ON account_id = account.id WHERE device.token = ?)",
        {call.deviceKeyHeader});
    return account.isRecord() ? credentials(account) : Value::record();
}

Value registerAccount(const Call& call) {
    call.checkApplicationKey();
    return signIn(call, call.account());
}

Value changePassword(const Call& call) {
    storePassword(call, call.account());
    return Value::record();
}

// This gateway sends no mail, and so changes nothing.
Value resetPassword(const Call& call) {
    if (accountWithEmail(call).isAbsent())
        throw accountNotFound();
    return Value::record();
}

Value logOut(const Call& call) {
    call.checkApplicationKey();
    call.database.run("UPDATE device SET account_id = NULL WHERE token = ? AND account_id = ?",
                      {call.deviceKeyHeader, call.account()["id"]});
    return Value::record();
}

// Children

Value profileRecord(const Value& profile) {
    Value record = Value::record({{"access_token", profile["token"]}, {"avatar", nullptr}});
    for (const char* field : {"id", "name", "birthday", "created_at", "last_login"})
        record.set(field, profile[field]);
    if (profile["avatar"].isText())
        record.set("avatar", Value::record({{"reference_key", profile["avatar"]}}));
    return record;
}

Value profileAnswer(const Value& profile) {
    return Value::record({{"profile", profileRecord(profile)}, {"access_token", profile["token"]}});
}

Value childrenOf(const Call& call) {
    return call.database.run("SELECT * FROM profile WHERE account_id = ? ORDER BY id", {call.account()["id"]});
}

Value listProfiles(const Call& call) {
    const Value profiles = Value::list();
    for (const Value& child : childrenOf(call).items())
        profiles.append(profileRecord(child));
    return Value::record({{"profiles", profiles}});
}

Value createProfile(const Call& call) {
    if (childrenOf(call).size() >= MOST_CHILDREN)
        throw Refusal("MaxProfileLimitException", "An account has at most 4 children.");
    return profileAnswer(
        call.database.first("INSERT INTO profile (account_id, token, name, birthday, created_at, last_login) "
                            "VALUES (?1, ?2, ?3, ?4, ?5, ?5) RETURNING *",
                            {call.account()["id"], randomToken(), call.text("name"), call.date("birthday"), now()}));
}

Value authenticateProfile(const Call& call) {
    return profileAnswer(
        call.database.first("UPDATE profile SET last_login = ? WHERE id = ? RETURNING *", {now(), call.child()["id"]}));
}

Value editProfile(const Call& call) {
    return profileAnswer(call.database.first("UPDATE profile SET name = ?2, birthday = ?3 WHERE id = ?1 RETURNING *",
                                             {call.child()["id"], call.text("name"), call.date("birthday")}));
}

Value deleteProfile(const Call& call) {
    call.database.run("DELETE FROM profile WHERE id = ?", {call.child()["id"]});
    return Value::record();
}

Value saveAvatar(const Call& call) {
    const Value child = call["profile_id"].isNothing() ? call.profile() : call.child();
    call.database.run("UPDATE profile SET avatar = ? WHERE id = ?", {call.text("reference_key"), child["id"]});
    return Value::record();
}

// Metadata of an account or a device

// The metadata of an account or a device, as stored.
QByteArray storedText(const Call& call, const char* table, const Value& owner) {
    const char* const query = std::string_view(table) == "account" ? "SELECT metadata FROM account WHERE id = ?"
                                                                   : "SELECT metadata FROM device WHERE id = ?";
    return call.database.bytes(query, {owner["id"]});
}

// The stored text, copied in turn, is read into values once the turn is over, with the members that the call changed.
Handled readAfterTurn(QByteArray json, QList<Value::Member> changed = {}) {
    return {Value::record(), [json = std::move(json), changed = std::move(changed)](const Value& data, Meter* meter) {
                const Value metadata = parseJson(json, meter, Spelling::Exact);
                for (const auto& [key, value] : changed)
                    metadata.set(key, value);
                data.set("metadata", metadata);
            }};
}

// The sizes kept beside the stored metadata: its bytes and values, or nulls where another tool wrote it without them.
const char* sizeQuery(const char* table) {
    // The index holds them, so that the long text before them is not read through.
    return std::string_view(table) == "account" ? "SELECT metadata_bytes AS bytes, metadata_values AS \"values\" FROM "
                                                  "account INDEXED BY account_metadata_size WHERE id = ?"
                                                : "SELECT metadata_bytes AS bytes, metadata_values AS \"values\" FROM "
                                                  "device INDEXED BY device_metadata_size WHERE id = ?";
}

// Room for the answer is kept before the text is copied, by the sizes kept beside it, so that a read waits for it in
// line with the saves rather than taking the room a little at a time before them.
Handled retrieveMetadata(const Call& call, const char* table, const Value& owner) {
    if (const Value size = call.database.first(sizeQuery(table), {owner["id"]}); size["values"].isNumber())
        call.keepRoomForAnswer(qint64(size["bytes"].toNumber()), qint64(size["values"].toNumber()));
    return readAfterTurn(storedText(call, table, owner));
}

[[noreturn]] void refuseTooLong() {
    throw Refusal(Refusal::INVALID_REQUEST,
                  QString("An account or a device keeps at most %1 MiB of data.").arg(LARGEST_METADATA >> 20));
}

void checkKept(qsizetype bytes, qint64 values, const Meter* meter) {
    if (bytes > LARGEST_METADATA)
        refuseTooLong();
    if (values > MOST_METADATA_VALUES)
        throw Refusal(Refusal::INVALID_REQUEST,
                      QString("An account or a device keeps at most %1 values of data.").arg(MOST_METADATA_VALUES));
    // A budget smaller than the default cannot read back all that the ceilings let in.
    if (meter && readBackCost(bytes, values) > meter->most())
        throw Refusal(
            Refusal::INVALID_REQUEST,
            "The gateway's memory could not hold this data as it is read back; it keeps less at this budget.");
}

// All that a save sends is kept, so it must fit by itself: as much as the object of those members alone would hold.
QList<WrittenMember> writeSentMetadata(const Value& parameters, Meter* meter) {
    const Value sent = parameters["metadata"];
    if (!sent.isRecord())
        return {};
    // Written no further than what can be kept: references to one list or text, read again and again, make a text far
    // longer than the body that sent them.
    std::optional<QList<WrittenMember>> fits = writtenExactly(sent.members(), meter, LARGEST_METADATA);
    if (!fits)
        refuseTooLong();
    QList<WrittenMember> members = std::move(*fits);
    qsizetype bytes = 2;
    qint64 values = 1;
    for (const WrittenMember& member : members) {
        if (member.value) {
            bytes += member.key.size() + 1 + member.value->size() + (values > 1 ? 1 : 0);
            values += member.values;
        }
    }
    checkKept(bytes, values, meter);
    return members;
}

// The stored text is changed as text, and the answer, all that is kept, made after the turn. Room for the answer is
// asked for first by what is stored and what is sent together, as far as the ceilings let, which the sizes kept beside
// the text tell: a save that finds none is undone having read nothing, rather than after changing the whole text.
Handled saveMetadata(const Call& call, const char* table, const Value& owner, const char* update) {
    const QList<Value::Member> changed = call["metadata"].members();
    // Written before the turn by the precheck, unless none ran.
    const QList<WrittenMember> members = call.written.isEmpty() ? writtenExactly(changed, call.meter) : call.written;
    if (const Value size = call.database.first(sizeQuery(table), {owner["id"]}); size["values"].isNumber()) {
        qint64 bytes = qint64(size["bytes"].toNumber());
        qint64 values = qint64(size["values"].toNumber());
        // A new member adds its key, quoted, a colon, its value and a comma, and one that replaces another less: while
        // the sizes are right, the exact ask once merged asks for nothing more, so it never finds the room kept for a
        // request that came before this one.
        for (const WrittenMember& member : members) {
            bytes += member.key.size() + 2 + (member.value ? member.value->size() : 0);
            values += member.values;
        }
        call.keepRoomForAnswer(std::min<qint64>(bytes, LARGEST_METADATA), std::min(values, MOST_METADATA_VALUES));
    }
    QByteArray stored = storedText(call, table, owner);
    const StoredJson kept = withMembers(stored, members, call.meter);
    checkKept(kept.json.size(), kept.values, call.meter);
    // Exact: the one correction of sizes left stale by another tool that changed the text for one of the same length.
    call.keepRoomForAnswer(kept.json.size(), kept.values);
    call.database.run(update, {QString::fromUtf8(kept.json), qint64(kept.json.size()), kept.values, owner["id"]});
    return readAfterTurn(std::move(stored), changed);
}

Handled saveAccountMetadata(const Call& call) {
    return saveMetadata(call, "account", call.account(),
                        "UPDATE account SET metadata = ?, metadata_bytes = ?, metadata_values = ? WHERE id = ?");
}

Handled saveDeviceMetadata(const Call& call) {
    return saveMetadata(call, "device", call.device(),
                        "UPDATE device SET metadata = ?, metadata_bytes = ?, metadata_values = ? WHERE id = ?");
}

}  // namespace

QMap<QString, Precheck> prechecks() {
    return {{"account.saveData", writeSentMetadata}, {"device.saveData", writeSentMetadata}};
}

QMap<QString, PasswordLookup> passwordLookups() {
    return {{"account.authenticate", passwordSent},
            {"account.changePassword", newPassword},
            {"account.create", newPassword}};
}

Operations familyOperations() {
    return {
        {"account.authenticate", authenticateAccount},
        {"account.changePassword", changePassword},
        {"account.create", createAccount},
        {"account.getInfo",
         [](const Call& call) {
             return Value::record({{"account", accountRecord(call.account())}});
         }},
        {"account.logout", logOut},
        {"account.register", registerAccount},
        {"account.resetPassword", resetPassword},
        {"account.retrieve", retrieveAccount},
        {"account.retrieveData", [](const Call& call) { return retrieveMetadata(call, "account", call.account()); }},
        {"account.saveData", saveAccountMetadata},
        {"avatar.save", saveAvatar},
        {"device.register", registerDevice},
        {"device.retrieveData", [](const Call& call) { return retrieveMetadata(call, "device", call.device()); }},
        {"device.saveData", saveDeviceMetadata},
        {"profile.authenticate", authenticateProfile},
        {"profile.create", createProfile},
        {"profile.delete", deleteProfile},
        {"profile.edit", editProfile},
        {"profile.get", [](const Call& call) { return profileAnswer(call.child()); }},
        {"profile.getAll", listProfiles},
    };
}

}  // namespace tidewheel::gateway
