#include "sdk/context/service/market/SDKMarketApplication.h"

#include "sdk/context/service/metadata/MetadataHelper.h"

namespace tidewheel::platform::sdk {

SDKMarketDefinition::SDKMarketDefinition(const Value& record)
    : _id(Value(MetadataHelper::getAsNumber(record[SDKMarketDefinitionProperty::ID])).toInt()),
      _hash(MetadataHelper::getAsString(record[SDKMarketDefinitionProperty::HASH])),
      _name(MetadataHelper::getAsString(record[SDKMarketDefinitionProperty::NAME])) {}

Ref<ISDKMarketApplication> SDKPlatformMarketApplicationFactory::create(const Value& record) {
    using Field = SDKMarketApplicationProperty;
    const QString id = record[Field::APPLICATION][Field::ID].textOr();
    Ref<SDKMarketApplication> application = getById(id);
    if (!application)
        application = keep(id, createMarketApplication(record));
    application->setApplication(record[Field::APPLICATION]);
    application->setMarketDefinition(createMarketDefinition(record[Field::MARKET]));
    application->setVariables(createMarketApplicationVariables(record[Field::VARIABLES]));
    return application;
}

Ref<SDKMarketApplication> SDKPlatformMarketApplicationFactory::createMarketApplication(const Value&) {
    return make<SDKMarketApplication>();
}

Ref<ISDKMarketApplicationVariables>
SDKPlatformMarketApplicationFactory::createMarketApplicationVariables(const Value& properties) {
    using Field = SDKMarketApplicationMetadataProperty;
    const Value values = Value::record();
    for (const Value& property : properties.items()) {
        if (property.has(Field::FIELD) && property.has(Field::VALUE))
            values.set(property[Field::FIELD].toText(), property[Field::VALUE]);
    }
    return make<SDKMarketApplicationVariables>(values);
}

}  // namespace tidewheel::platform::sdk
