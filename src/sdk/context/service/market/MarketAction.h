#pragma once

// The operations on store markets, and the filter that names the apps asked about.

#include "sdk/utils/service/SDKServiceDefinition.h"

namespace tidewheel::platform::sdk {

struct MarketAction {
    static inline const SDKServiceDefinition GET_DEFINITION{"market.get", {"application_key"}};
    static inline const SDKServiceDefinition GET_APPLICATION_METADATA{"market.getApplicationProperties",
                                                                      {"application_key", "market_key", "filter"}};
};

// The fields of the family's requests and answers.
struct SDKMarketDataKey {
    static constexpr auto APPLICATION_KEY = "application_key";
    static constexpr auto MARKET_APPLICATIONS = "market_applications";
    static constexpr auto FILTER = "filter";
};

class ISDKMarketMetadataFilter : public virtual Object {
public:
    // What the request carries as its "filter"; null asks about this app.
    virtual Value serialize() const = 0;
};

class SDKMarketMetadataFilterByApplication : public ISDKMarketMetadataFilter {
public:
    static constexpr auto FILTER_KEY = "application_keys";

    explicit SDKMarketMetadataFilterByApplication(std::optional<QStringList> applicationKeys = {})
        : _applicationKeys(std::move(applicationKeys)) {}

    // A key that is there already is not repeated.
    void add(const QString& applicationKey) {
        if (!_applicationKeys)
            _applicationKeys.emplace();
        if (!_applicationKeys->contains(applicationKey))
            _applicationKeys->append(applicationKey);
    }
    const std::optional<QStringList>& applicationKeys() const { return _applicationKeys; }

    Value serialize() const override {
        return _applicationKeys ? Value::record({{FILTER_KEY, Value::listOf(*_applicationKeys)}}) : nullptr;
    }

private:
    std::optional<QStringList> _applicationKeys;
};

using ISDKMarketMetadataFilterByApplication = SDKMarketMetadataFilterByApplication;

}  // namespace tidewheel::platform::sdk
