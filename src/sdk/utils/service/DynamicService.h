#pragma once

// A transport made of others: tries them in order until one succeeds. One chain serves one call.

#include "sdk/utils/service/IService.h"

#include <deque>

namespace tidewheel::platform::sdk {

class DynamicService : public IService {
public:
    void add(Ref<IService> service) { _services.push_back(std::move(service)); }
    bool hasAvailableService() const { return !_services.empty(); }
    // The member that is running or reporting.
    Ref<IService> currentService() const { return _current.lock(); }

    // The kind of member (one of SDKDataServiceType) whose failure is reported when all have failed.
    const QString& defaultServiceErrorClass() const { return _defaultErrorType; }
    void setDefaultServiceErrorClass(QString type) { _defaultErrorType = std::move(type); }
    // Makes a refusal by the gateway final, so that no later member can overrule it.
    void stopAtRefusal() { _stopsAtRefusal = true; }

    void call() override;
    QString type() const override { return SDKDataServiceType::DYNAMIC; }

private:
    void onMemberError(const IService& member, const Value& failure);

    std::deque<Ref<IService>> _services;
    Weak<IService> _current;
    QString _defaultErrorType;
    std::optional<Value> _defaultError;
    bool _stopsAtRefusal = false;
};

}  // namespace tidewheel::platform::sdk
