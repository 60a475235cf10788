#include "sdk/context/service/line/SDKLineApplication.h"

#include "sdk/context/service/metadata/MetadataHelper.h"

namespace tidewheel::platform::sdk {

SDKLineApplicationResource::SDKLineApplicationResource(const Value& record)
    : LineResourceRecord(record), _files(make<SDKLineApplicationResourceFiles>(
                                      makeEach<SDKLineApplicationResourceFile>(record[Field::RESOURCES]))) {}

Ref<ISDKLineApplicationResource>
SDKLineApplicationResources::retrieveByResourceCategoryName(const QString& name) const {
    for (const auto& resource : resources()) {
        if (resource->resourceCategoryName() == name)
            return resource;
    }
    return nullptr;
}

bool SDKLineApplicationVariables::getBoolean(const QString& key, bool defaultValue) const {
    return MetadataHelper::getAsBoolean(get(key), defaultValue);
}

Value SDKLineApplicationVariables::getArray(const QString& key, const Value& defaultValue) const {
    const Value value = get(key, defaultValue);
    return value.isList() ? value : nullptr;
}

SDKLineApplication::SDKLineApplication(const Value& record)
    : SDKApplication(record), _resources(make<SDKLineApplicationResources>(makeEach<SDKLineApplicationResource>(
                                  record[SDKLineApplicationProperty::APPLICATION_RESOURCES]))),
      _variables(make<SDKLineApplicationVariables>(record[SDKLineApplicationProperty::VARIABLES])) {}

bool SDKLineApplication::flag(const QString& field) const {
    return MetadataHelper::getAsBoolean(record()[field]);
}

}  // namespace tidewheel::platform::sdk
