#include "sdk/context/service/metadata/SDKMetadata.h"

namespace tidewheel::platform::sdk {

void SDKDynamicMetadata::inject(const Value& record) {
    _changedKeys.clear();
    SDKBaseMetadata::inject(record);
}

void SDKDynamicMetadata::setProperty(const QString& key, const Value& value) {
    const Value oldValue = get(key);
    if (_record.isNothing())
        _record = createBaseStructure();
    else if (value.looselyEquals(oldValue))
        return;
    _record.set(key, value);
    invalidateProperty(key, oldValue, value);
}

void SDKDynamicMetadata::invalidateProperty(const QString& key, const Value&, const Value&) {
    _changedKeys.append(key);
}

}  // namespace tidewheel::platform::sdk
