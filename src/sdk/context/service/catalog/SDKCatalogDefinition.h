#pragma once

// An item of the catalogue of virtual goods. An application may supply classes of its own for some types of item.

#include "sdk/context/service/Records.h"
#include "sdk/context/service/SDKBaseDefinition.h"

namespace tidewheel::platform::sdk {

struct SDKCatalogDefinitionProperty {
    static constexpr auto ID = "id";
    static constexpr auto CATALOG_TYPE = "catalog_type";
};

struct SDKCatalogCategory {
    // Stands for every type that has no factory of its own.
    static constexpr auto ALL = "*";
};

class SDKBaseCatalogDefinition : public SDKBaseDefinition {
public:
    using SDKBaseDefinition::SDKBaseDefinition;

    int id() const { return getPropertyAsInt(SDKCatalogDefinitionProperty::ID); }
    QString catalogType() const { return getPropertyAsString(SDKCatalogDefinitionProperty::CATALOG_TYPE); }
};

using ISDKCatalogDefinition = SDKBaseCatalogDefinition;

// Asks the factory that is registered for the record's catalog type. Without one, or when that makes nothing, the
// result is a plain `Item`.
template <class Item>
class FactoryByCatalogType : public IRecordFactory<Item> {
public:
    Ref<Item> create(const Value& record) override {
        const QString type = record[SDKCatalogDefinitionProperty::CATALOG_TYPE].textOr();
        const auto custom = _factories.value(type, _factories.value(SDKCatalogCategory::ALL));
        const Ref<Item> item = custom ? custom->create(record) : nullptr;
        return item ? item : make<Item>(record);
    }

    void dispose() { _factories.clear(); }

protected:
    void registerFactory(const QString& type, Ref<IRecordFactory<Item>> factory) {
        _factories.insert(type, std::move(factory));
    }

private:
    QHash<QString, Ref<IRecordFactory<Item>>> _factories;
};

using ISDKCatalogDefinitionFactory = IRecordFactory<ISDKCatalogDefinition>;

class SDKCatalogDefinitionFactory : public FactoryByCatalogType<SDKBaseCatalogDefinition> {
public:
    void registerDefinitionFactoryByCatalogType(const QString& type, Ref<ISDKCatalogDefinitionFactory> factory) {
        registerFactory(type, std::move(factory));
    }
};

using ISDKRegistrableCatalogDefinitionFactory = SDKCatalogDefinitionFactory;

}  // namespace tidewheel::platform::sdk
