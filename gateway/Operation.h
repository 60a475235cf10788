#pragma once

// One call of one operation, as its handler sees it, whichever transport brought it.

#include "core/core/Error.h"
#include "core/core/Meter.h"
#include "gateway/Catalogue.h"
#include "gateway/Database.h"
#include "gateway/StoredJson.h"

#include <QMap>
#include <QSet>

namespace tidewheel::gateway {

// Ends a call with the platform's error of that type, and undoes whatever it changed.
class Refusal : public Error {
public:
    static constexpr auto INVALID_REQUEST = "InvalidRequestException";

    Refusal(QString type, const QString& message) : Error(message), _type(std::move(type)) {}

    const QString& type() const { return _type; }

private:
    QString _type;
};

// Thrown in turn by a call that has found no room at once for its answer before it changes anything: it is undone, and
// performed again once the room has been waited for out of turn, where waiting holds no other call up.
struct RoomWanted {
    qint64 bytes;
};

// A password with the salt and the iterations of its digest, which takes a hundredth of a second or more to work out.
struct Password {
    QString text;
    QString salt;
    int iterations;

    QString digest() const;
};

// The methods that check something throw a Refusal. Accounts, profiles and devices are rows of the database.
struct Call {
    Value operator[](const QString& parameter) const { return parameters[parameter]; }
    QString text(const QString& parameter) const;
    // The parameter when it is platform date text, or else null.
    Value date(const QString& parameter) const;

    void checkApplicationKey() const;
    // Whose "access_token" the call carries.
    Value account() const;
    Value profile() const;
    // The profile that "profile_id" names, which must be a child of the account.
    Value child() const;
    // The device whose key is the parameter "device_key".
    Value device() const;
    // Keeps room for the answer of a call that reads back `bytes` of stored JSON holding `values` values: what that
    // costs. The answer of a call that changes something is made whatever the budget once the change stays, so it asks
    // before it changes anything, while it can still be told to come back; a read asks before it copies what it reads.
    // Room for answers is kept in the order that the requests came. Throws RoomWanted, or OverBudget when it never
    // could be kept.
    void keepRoomForAnswer(qint64 bytes, qint64 values) const;

    Database& database;
    const Catalogue& catalogue;
    Value parameters;
    Value deviceKeyHeader;
    // For a call that checks or stores a password: that password, and its digest, which was worked out before the
    // transaction while other calls went on.
    std::optional<Password> password;
    QString digest;
    // Counts what the call reads back of the stored data; none counts nothing.
    Meter* meter = nullptr;
    // What its precheck wrote, out of turn, of the members that the call stores.
    QList<WrittenMember> written;
    // The room kept for its answer so far, in turn or waited for out of turn.
    mutable qint64 roomKept = 0;
};

// What a handler gives: the answer's data, always a record, and what is left to do to it once the turn is over, such
// as reading the stored text that it holds into values: work that needs no database, done while other calls go on,
// which the meter, if one is given, may stop.
struct Handled {
    using AfterTurn = std::function<void(const Value& data, Meter* meter)>;

    Handled(Value data) : data(std::move(data)) {}
    Handled(Value data, AfterTurn afterTurn) : data(std::move(data)), afterTurn(std::move(afterTurn)) {}

    Value data;
    AfterTurn afterTurn;
};

using Operations = QMap<QString, std::function<Handled(const Call&)>>;

Operations familyOperations();     // devices, accounts, children, their avatars and metadata
Operations learningOperations();   // progress and rewards
Operations directoryOperations();  // what the catalogue answers
// Of those, the operations that read nothing but the frozen catalogue and their call's own values: they take no turn,
// and leave the call's database alone.
QSet<QString> catalogueOperations();
Operations contentOperations();  // saved work and goods

// Names the password that a call will check or store, if it has one, so that its digest is worked out in advance.
using PasswordLookup = std::function<std::optional<Password>(const Call&)>;
QMap<QString, PasswordLookup> passwordLookups();

// Refuses, before a call takes its turn, what it could never do however the stored data stands, so that work that
// would be thrown away holds no other call up, and writes what the call will store, so that writing it holds none up
// either. Throws Refusal; any thread may call it, and the meter may stop it.
using Precheck = std::function<QList<WrittenMember>(const Value& parameters, Meter* meter)>;
QMap<QString, Precheck> prechecks();

// What is kept reads back as it was sent, in either encoding: the members written exactly, as written() writes them,
// and what JSON cannot say refused.
template <class... Arguments>
auto writtenExactly(Arguments&&... arguments) {
    try {
        return written(std::forward<Arguments>(arguments)...);
    } catch (const Refusal&) {
        throw;
    } catch (const Error& unkept) {
        throw Refusal(Refusal::INVALID_REQUEST, unkept.message());
    }
}

constexpr auto DATE_FORMAT = "yyyy-MM-dd HH:mm:ss";
// The present moment as platform date text.
QString now();
// 32 unpredictable hexadecimal digits.
QString randomToken();

}  // namespace tidewheel::gateway
