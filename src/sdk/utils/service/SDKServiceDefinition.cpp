/*
 * Keeps every constructed definition in one registry, keyed by wire name, and turns a definition
 * and a list of values into a request record. Copies of a definition share one immutable data
 * block, which is also what equality compares.
 */
#include "sdk/utils/service/SDKServiceDefinition.h"

#include "sdk/utils/SDKLogger.h"
#include "sdk/utils/Utils.h"

#include <map>

namespace tidewheel::platform::sdk {

namespace {

// Created on first use, because action tables in other files register during static
// initialization, whose order across files is not fixed.
std::map<QString, SDKServiceDefinition>& registry() {
    static Immortal<std::map<QString, SDKServiceDefinition>> definitions;
    return *definitions;
}

}  // namespace

SDKServiceDefinition::SDKServiceDefinition(QString action, QStringList parameterNames, Connection connection)
    : _data(std::make_shared<Data>(Data{std::move(action), std::move(parameterNames), connection})) {
    // Copies of a replaced definition stay usable, but lookups by name now give the new one, which
    // is not equal to them.
    registry().insert_or_assign(_data->action, *this);
}

std::optional<SDKServiceDefinition> SDKServiceDefinition::getDefinitionByAction(const QString& action) {
    const auto found = registry().find(action);
    return found == registry().end() ? std::nullopt : std::optional(found->second);
}

void SDKServiceDefinition::logRegistry() {
    for (const auto& [action, definition] : registry())
        sdkLog().info("Map action {0} to :{1}", action, definition.toString());
}

QString SDKServiceDefinition::path() const {
    QString result = action();
    if (const auto dot = result.indexOf('.'); dot >= 0)
        result[dot] = '/';
    return result;
}

Value SDKServiceDefinition::buildServiceParams(const ServiceValues& values) const {
    const Value request = Value::record();
    // Values pair with names by position and the shorter list ends the loop: one value for
    // {"application_key", "device_key"} sets only the first, and surplus values are ignored. An
    // undefined value is sent as null.
    for (std::size_t index = 0; index < values.size() && std::cmp_less(index, _data->parameterNames.size()); ++index) {
        const Value& value = values[index];
        request.set(_data->parameterNames[qsizetype(index)],
                    value.isDate() ? Value(DateHelper::getVellumDateFromDate(value.toDate())) : value.orElse(nullptr));
    }
    return request;
}

QString SDKServiceDefinition::toString() const {
    return "[SDKServiceDefinition " + action() + "]";
}

}  // namespace tidewheel::platform::sdk
