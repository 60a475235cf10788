#pragma once

// One call of one operation, as its handler sees it, whichever transport brought it.

#include "core/core/Error.h"
#include "gateway/Catalogue.h"
#include "gateway/Database.h"

#include <QMap>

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

    Database& database;
    const Catalogue& catalogue;
    Value parameters;
    Value deviceKeyHeader;
};

// A handler gives the answer's data, always a record.
using Operations = QMap<QString, std::function<Value(const Call&)>>;

Operations familyOperations();     // devices, accounts, children, their avatars and metadata
Operations learningOperations();   // progress and rewards
Operations directoryOperations();  // what the catalogue answers
Operations contentOperations();    // saved work and goods

constexpr auto DATE_FORMAT = "yyyy-MM-dd HH:mm:ss";
// The present moment as platform date text.
QString now();
// 32 unpredictable hexadecimal digits.
QString randomToken();

}  // namespace tidewheel::gateway
