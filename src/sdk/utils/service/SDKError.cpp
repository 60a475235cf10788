/*
 * Reads failure records that name their fields in two ways, type and message or code and
 * description, and builds new ones of the first kind.
 */
#include "sdk/utils/service/SDKError.h"

namespace tidewheel::platform::sdk {

SDKError SDKError::fromAnswer(const Value& answer) {
    return SDKError(answer.has("execution") ? answer["execution"]["error"] : answer);
}

// Without a message the field stays absent, and message() then gives the text of the whole record.
Value SDKError::record(const QString& type, const QString& message) {
    const Value failure = Value::record({{"type", type}});
    if (!message.isEmpty())
        failure.set("message", message);
    return failure;
}

QString SDKError::type() const {
    return firstPresent("type", "code");
}

QString SDKError::message() const {
    return firstPresent("message", "description");
}

Value SDKError::parameters() const {
    return _error["parameters"];
}

int SDKError::code() const {
    return _error["code"].toInt();
}

// Compares the whole message, so any other wording does not count as a 503.
bool SDKError::isTemporaryUnavailable() const {
    return message() == "HTTP: Status 503";
}

QString SDKError::toString() const {
    return "[SDKError " + type() + '\n' + message() + ']';
}

// Presence decides, not content: an empty "type" still wins over "code". The record that
// callOrFail makes has only "code" and "description", so type() gives its code.
QString SDKError::firstPresent(const QString& name, const QString& alternative) const {
    if (_error.has(name))
        return _error[name].textOr();
    return _error.has(alternative) ? _error[alternative].textOr() : _error.toText();
}

}  // namespace tidewheel::platform::sdk
