#pragma once

// Free key/value data: an account's or a device's metadata, an app's variables, its properties in a store.

#include "sdk/context/service/Records.h"

namespace tidewheel::platform::sdk {

class ISDKMetadata : public virtual Object {
public:
    // True also for a key that holds null.
    virtual bool has(const QString& key) const = 0;
    // The default stands in for null too.
    virtual Value get(const QString& key, const Value& defaultValue = nullptr) const = 0;
};

// A view of a record, which it shares with whoever gave it.
class SDKBaseMetadata : public ISDKMetadata {
public:
    explicit SDKBaseMetadata(Value record = nullptr) : _record(std::move(record)) {}

    bool has(const QString& key) const override { return _record.has(key); }
    Value get(const QString& key, const Value& defaultValue = nullptr) const override {
        return _record[key].orElse(defaultValue);
    }
    virtual void inject(const Value& record) { _record = record; }

protected:
    Value _record;
};

// Metadata that can be edited, and knows whether it was.
class SDKDynamicMetadata : public SDKBaseMetadata {
public:
    using SDKBaseMetadata::SDKBaseMetadata;

    // A value that loosely equals the one held is no change.
    void set(const QString& key, const Value& value) { setProperty(key, value); }
    void inject(const Value& record) override;
    // The record itself, not a copy.
    const Value& serialize() const { return _record; }
    bool changed() const { return !_changedKeys.isEmpty(); }

protected:
    virtual void setProperty(const QString& key, const Value& value);
    virtual Value createBaseStructure() const { return Value::record(); }
    virtual void invalidateProperty(const QString& key, const Value& oldValue, const Value& newValue);

private:
    QStringList _changedKeys;
};

using ISDKDynamicMetadata = SDKDynamicMetadata;
using ISDKMetadataFactory = IRecordFactory<ISDKMetadata>;

// Makes a new object of the value class for every record; of `Default` unless it was given one.
template <class Default>
class MetadataFactory : public ISDKMetadataFactory {
public:
    using ValueClass = std::function<Ref<ISDKMetadata>(const Value& record)>;

    explicit MetadataFactory(ValueClass valueClass = {}) : _valueClass(std::move(valueClass)) {}

    Ref<ISDKMetadata> create(const Value& record) override {
        if (_valueClass)
            return _valueClass(record);
        return make<Default>(record);
    }

private:
    ValueClass _valueClass;
};

using SDKMetadataFactory = MetadataFactory<SDKBaseMetadata>;
using SDKDynamicMetadataFactory = MetadataFactory<SDKDynamicMetadata>;

}  // namespace tidewheel::platform::sdk
