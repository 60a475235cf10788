/*
 * Gathers the secret texts of a store and then masks them in strings or whole values. The
 * constructor walks the records once, and apply() replaces each text it found wherever it occurs,
 * so a token is hidden inside a longer text as well. dump() writes a value out as indented lines,
 * passing field names and plain values through apply().
 */
#include "family/moxui/debug/SecretMask.h"

#include <QRegularExpression>

namespace tidewheel::moxui {

namespace {

bool namesSecret(const QString& field) {
    static const QStringList FIELDS{"password",        "passwordCheck", "access_token",          "account_token",
                                    "application_key", "device_key",    "device_transformed_key"};
    return FIELDS.contains(field);
}

}  // namespace

SecretMask::SecretMask(const Value& store, const QStringList& known) : _secrets(known) {
    collect(store);
    // An empty text would match around every character and fill the output with masks.
    _secrets.removeAll(QString());
    _secrets.removeDuplicates();
    // The longest first, or one that contains another would be left half shown.
    std::ranges::sort(_secrets, std::greater(), &QString::size);
}

void SecretMask::collect(const Value& value) {
    for (const auto& [field, member] : value.members()) {
        if (namesSecret(field) && member.isText())
            _secrets.append(member.toText());
        collect(member);
    }
    for (const Value& item : value.items())
        collect(item);
}

QString SecretMask::apply(QString text) const {
    for (const QString& secret : _secrets)
        text.replace(secret, MASK);
    // After these comes a token, also one that no record names any more.
    static const QRegularExpression BEFORE_TOKEN(
        "(token-|last-synched-all-date-|last-recommended-synch-date_|profile-visited-).+");
    // "profile-visited-abc" becomes "profile-visited-••••": the prefix stays, the rest of the line
    // goes.
    return text.replace(BEFORE_TOKEN, QString("\\1") + MASK);
}

QString SecretMask::dump(const Value& value, int depth) const {
    if (!value.isRecord() && !value.isList())
        return apply(value.toText());
    QString text = value.isList() ? "(List)" : '(' + (value.className().isEmpty() ? "Record" : value.className()) + ')';
    // Four spaces a level: the outermost fields are indented by 4, those of a record inside by 8.
    const QString lineStart = '\n' + QString(4 * depth, ' ');
    for (int index = 0; index < value.size(); ++index)
        text += lineStart + QString("[%1] ").arg(index) + dump(value.at(index), depth + 1);
    // A secret field is masked whole, whatever its type, though collect() takes only texts.
    for (const auto& [field, member] : value.members())
        text += lineStart + apply(field) + " = " + (namesSecret(field) ? MASK : dump(member, depth + 1));
    return text;
}

}  // namespace tidewheel::moxui
