#pragma once

// One request of a bulk-caching run, and the answer kept for it.

#include "sdk/context/service/DataServices.h"

namespace tidewheel::platform::sdk {

class SDKDataCacheRequest : public Object {
public:
    using ServiceFactoryFunction = std::function<Ref<BaseDataService>()>;

    // `id` names the request within its run; `method` is the operation to call. Without a dependency it is a root.
    SDKDataCacheRequest(QString id, ServiceFactoryFunction serviceFactoryFunction, SDKServiceDefinition method,
                        QString dependencyId = {})
        : _id(std::move(id)), _serviceFactoryFunction(std::move(serviceFactoryFunction)), _method(std::move(method)),
          _dependencyId(std::move(dependencyId)) {}

    const QString& id() const { return _id; }
    const ServiceFactoryFunction& serviceFactoryFunction() const { return _serviceFactoryFunction; }
    const SDKServiceDefinition& method() const { return _method; }
    // The request whose answer this one waits for. It starts once for every such answer.
    const QString& dependencyId() const { return _dependencyId; }
    void setDependencyId(QString dependencyId) { _dependencyId = std::move(dependencyId); }
    // Filled just before the request starts.
    const ServiceValues& params() const { return _params; }
    void setParams(ServiceValues params) { _params = std::move(params); }

    QString toString() const { return "[SDKDataCacheRequest " + _id + "]"; }

private:
    QString _id;
    ServiceFactoryFunction _serviceFactoryFunction;
    SDKServiceDefinition _method;
    QString _dependencyId;
    ServiceValues _params;
};

using ISDKDataCacheRequest = SDKDataCacheRequest;

// Registered as a template: the run starts one copy for each child of the account.
class SDKProfileDataCacheRequest : public SDKDataCacheRequest {
public:
    using SDKDataCacheRequest::SDKDataCacheRequest;

    Ref<SDKProfileDataCacheRequest> copyFor(const Value& profileRecord) const {
        const auto copy = make<SDKProfileDataCacheRequest>(id(), serviceFactoryFunction(), method());
        copy->_profileId = profileRecord[ProfileProperty::ID].toInt();
        copy->_profileToken = profileRecord[ProfileProperty::ACCESS_TOKEN].textOr();
        return copy;
    }

    int profileId() const { return _profileId; }
    const QString& profileToken() const { return _profileToken; }

private:
    int _profileId = 0;
    QString _profileToken;
};

struct SDKDataCacheResult {
    SDKServiceDefinition definition;
    Value result;
    Value params;
};

using ISDKDataCacheResult = SDKDataCacheResult;

}  // namespace tidewheel::platform::sdk
