#pragma once

// The stores that the apps are sold in, which the platform calls markets, and what an app has in one of them.

#include "sdk/context/service/application/SDKApplication.h"
#include "sdk/context/service/metadata/SDKMetadata.h"

namespace tidewheel::platform::sdk {

struct SDKMarketDefinitionProperty {
    static constexpr auto ID = "id";
    static constexpr auto HASH = "hash";
    static constexpr auto NAME = "name";
};

class SDKMarketDefinition : public virtual Object {
public:
    explicit SDKMarketDefinition(const Value& record);

    int id() const { return _id; }
    // What requests carry as "market_key".
    const QString& hash() const { return _hash; }
    const QString& name() const { return _name; }

private:
    int _id;
    QString _hash;
    QString _name;
};

using ISDKMarketDefinition = SDKMarketDefinition;

// A known market keeps the values of its first record.
class SDKPlatformMarketDefinitionFactory : public IdentityFactory<SDKMarketDefinition> {
public:
    Ref<ISDKMarketDefinition> create(const Value& record) override {
        return findOrMake(record[SDKMarketDefinitionProperty::ID].textOr(), record);
    }
    Ref<ISDKMarketDefinition> getMarketDefnitionByKey(const QString& id) const { return getById(id); }
};

using ISDKMarketDefinitionFactory = SDKPlatformMarketDefinitionFactory;

struct SDKMarketApplicationProperty : ApplicationProperty {
    static constexpr auto APPLICATION = "application";
    static constexpr auto MARKET = "market";
    static constexpr auto VARIABLES = "properties";
};

// The fields of each item under VARIABLES.
struct SDKMarketApplicationMetadataProperty {
    static constexpr auto FIELD = "field";
    static constexpr auto VALUE = "value";
};

using SDKMarketApplicationVariables = SDKBaseMetadata;
using ISDKMarketApplicationVariables = SDKMarketApplicationVariables;

// Every answer about the app refreshes the one object that callers already hold.
class SDKMarketApplication : public SDKApplication {
public:
    SDKMarketApplication() : SDKApplication(nullptr) {}

    const Ref<ISDKMarketDefinition>& market() const { return _market; }
    // Its properties in that market, such as "market_url".
    const Ref<ISDKMarketApplicationVariables>& variables() const { return _variables; }

private:
    friend class SDKPlatformMarketApplicationFactory;

    void setApplication(const Value& record) { setRecord(record.shallowCopy()); }
    void setMarketDefinition(Ref<ISDKMarketDefinition> market) { _market = std::move(market); }
    void setVariables(Ref<ISDKMarketApplicationVariables> variables) { _variables = std::move(variables); }

    Ref<ISDKMarketDefinition> _market;
    Ref<ISDKMarketApplicationVariables> _variables;
};

using ISDKMarketApplication = SDKMarketApplication;

class SDKPlatformMarketApplicationFactory : public IdentityFactory<SDKMarketApplication> {
public:
    explicit SDKPlatformMarketApplicationFactory(
        Ref<ISDKMarketDefinitionFactory> markets = make<SDKPlatformMarketDefinitionFactory>())
        : _markets(std::move(markets)) {}

    Ref<ISDKMarketApplication> create(const Value& record) override;
    Ref<ISDKMarketApplication> getMarketApplicationByKey(const QString& id) const { return getById(id); }

protected:
    virtual Ref<SDKMarketApplication> createMarketApplication(const Value& record);
    virtual Ref<ISDKMarketDefinition> createMarketDefinition(const Value& market) { return _markets->create(market); }
    virtual Ref<ISDKMarketApplicationVariables> createMarketApplicationVariables(const Value& properties);

private:
    Ref<ISDKMarketDefinitionFactory> _markets;
};

using ISDKMarketApplicationFactory = SDKPlatformMarketApplicationFactory;

}  // namespace tidewheel::platform::sdk
