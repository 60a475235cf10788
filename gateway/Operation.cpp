#include "gateway/Operation.h"

#include "core/core/PasswordDigest.h"
#include "gateway/Budget.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace tidewheel::gateway {
namespace {

constexpr qsizetype LONGEST_TEXT = 1024;

// On this error the client drops the play that it had queued, so it is kept for a token that nobody has.
Refusal unknownToken() {
    return {"InvalidTokenCredentialException", "The token is not known."};
}

Value holderOfToken(const Call& call, const char* query) {
    const Value token = call["access_token"];
    if (Value holder = call.database.first(query, {token}); holder.isRecord())
        return holder;
    const auto anyHolder = "SELECT 1 FROM account WHERE token = ?1 UNION SELECT 1 FROM profile WHERE token = ?1";
    if (call.database.first(anyHolder, {token}).isRecord())
        throw Refusal("AccessDeniedException", "The operation needs another kind of token.");
    throw unknownToken();
}

}  // namespace

QString Call::text(const QString& parameter) const {
    const Value value = parameters[parameter];
    if (!value.isText() || value.toText().size() > LONGEST_TEXT || value.toText().contains(QChar::Null))
        throw Refusal(Refusal::INVALID_REQUEST, "\"" + parameter + "\" must be a short text.");
    return value.toText();
}

void Call::keepRoomForAnswer(qint64 bytes, qint64 values) const {
    const qint64 wanted = readBackCost(bytes, values) - roomKept;
    if (!meter || wanted <= 0)
        return;
    try {
        meter->keep(wanted);
    } catch (const OverBudget& over) {
        if (!over.everFits())
            throw;
        throw RoomWanted{wanted};
    }
    roomKept += wanted;
}

Value Call::date(const QString& parameter) const {
    static const QRegularExpression form(R"(\A[1-9]\d{3}-\d\d-\d\d \d\d:\d\d:\d\d\z)");
    const Value value = parameters[parameter];
    return value.isText() && form.match(value.toText()).hasMatch() ? value : nullptr;
}

void Call::checkApplicationKey() const {
    if (parameters["application_key"] != catalogue.applicationKey())
        throw Refusal("InvalidApplicationKeyException", "The application key is not known.");
}

// From the index that holds all but its metadata, which every call of the account would otherwise read through.
Value Call::account() const {
    return holderOfToken(*this, "SELECT id, email, salt, iterations, digest, token, last_login FROM account "
                                "INDEXED BY account_by_token WHERE token = ?");
}

Value Call::profile() const {
    return holderOfToken(*this, "SELECT * FROM profile WHERE token = ?");
}

Value Call::child() const {
    Value row = database.first("SELECT * FROM profile WHERE account_id = ? AND id = ?",
                               {account()["id"], parameters["profile_id"].toNumber()});
    if (row.isAbsent())
        throw Refusal("ProfileNotFoundException", "The account has no such child.");
    return row;
}

// Without the dates that come after its metadata, which reaching them would read through.
Value Call::device() const {
    checkApplicationKey();
    Value row = database.first("SELECT id, identifier, token, account_id, access_counter FROM device WHERE token = ?",
                               {parameters["device_key"]});
    if (row.isAbsent())
        throw unknownToken();
    return row;
}

QString Password::digest() const {
    // The salt's digits themselves are salted with, as they always were, so that stored digests still verify.
    return passwordDigest(text.toUtf8(), salt.toUtf8(), iterations).toHex();
}

QString now() {
    return QDateTime::currentDateTime().toString(DATE_FORMAT);
}

QString randomToken() {
    std::array<quint32, 4> words;
    QRandomGenerator::system()->generate(words.begin(), words.end());
    return QByteArray(reinterpret_cast<const char*>(words.data()), sizeof words).toHex();
}

}  // namespace tidewheel::gateway
