#pragma once

// One platform operation: its wire name, the names of its parameters, and whether it must reach the gateway.

#include "core/core/Value.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace tidewheel::platform::sdk {

// The values of one call, in the order of its definition's parameter names.
using ServiceValues = std::vector<Value>;

enum class Connection {
    Optional,
    // Never answered from the local store and never stored in it.
    Required,
};

// Immutable and cheap to copy. A family declares its own in an action table:
///
//     struct DeviceAction {
//         static inline const SDKServiceDefinition REGISTER{"device.register", {"application_key", "device_key"}};
//     };
class SDKServiceDefinition {
public:
    // Registers the definition under its wire name, in place of an earlier one of that name.
    SDKServiceDefinition(QString action, QStringList parameterNames, Connection connection = Connection::Optional);

    static std::optional<SDKServiceDefinition> getDefinitionByAction(const QString& action);
    // Action tables register before `main`, when there is no log yet; this writes their lines afterwards.
    static void logRegistry();

    const QString& action() const { return _data->action; }
    const QStringList& parameterNames() const { return _data->parameterNames; }
    bool requireConnection() const { return _data->connection == Connection::Required; }
    // The wire name as a relative path: "account.create" gives "account/create".
    QString path() const;
    // A new request record. A name for which no value is given stays absent; a date becomes its platform text.
    Value buildServiceParams(const ServiceValues& values) const;
    QString toString() const;

    // A definition equals only its own copies: two operations may share a wire name.
    bool operator==(const SDKServiceDefinition&) const = default;

private:
    struct Data {
        QString action;
        QStringList parameterNames;
        Connection connection;
    };

    std::shared_ptr<const Data> _data;
};

// The kinds of data service.
struct SDKDataServiceType {
    static constexpr auto AMF = "amf";
    static constexpr auto SOL = "sol";
    static constexpr auto XML = "xml";
    static constexpr auto JSON = "json";
    static constexpr auto AUTO = "auto";
    static constexpr auto DUAL = "dual";
    static constexpr auto DYNAMIC = "dynamic";

    static inline const QStringList ONLINE_DATA_SERVICE_TYPES{AMF, JSON};
};

}  // namespace tidewheel::platform::sdk
