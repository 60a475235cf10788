#pragma once

// The base of value objects that are views of a raw answer record: they share it and see later changes to it.

#include "core/core/Object.h"
#include "core/core/Value.h"

#include <QDateTime>

#include <optional>

namespace tidewheel::platform::sdk {

class SDKBaseDefinition : public virtual Object {
public:
    explicit SDKBaseDefinition(Value record) : _record(std::move(record)) {}

protected:
    const Value& record() const { return _record; }

    // True also for a field that holds null.
    bool hasProperty(const QString& name) const;
    Value getProperty(const QString& name, const Value& defaultValue = nullptr) const;
    // A null QString for a field that holds anything but text: a number does not give its digits.
    QString getPropertyAsString(const QString& name, const QString& defaultValue = {}) const;
    // NaN for a text that is no number.
    double getPropertyAsNumber(const QString& name, double defaultValue = 0) const;
    // The number without its fraction; 0 for what is no number.
    int getPropertyAsInt(const QString& name, int defaultValue = 0) const;
    // Any non-empty text is true, "0" and "false" too.
    bool getPropertyAsBoolean(const QString& name, bool defaultValue = false) const;
    std::optional<QDateTime> getPropertyAsDate(const QString& name, std::optional<QDateTime> defaultValue = {}) const;

private:
    Value _record;
};

}  // namespace tidewheel::platform::sdk
