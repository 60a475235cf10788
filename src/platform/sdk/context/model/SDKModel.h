#pragma once

// The models of a platform context, each made on first use.

#include "platform/sdk/context/model/SDKBaseModel.h"
#include "platform/sdk/context/service/SDKPlatformService.h"

namespace tidewheel::platform::sdk {

class SDKModel : public SDKDynamicModel {
public:
    SDKModel(Ref<ISDKSession> session, Ref<ISDKService> service)
        : _session(std::move(session)), _service(std::move(service)) {}

private:
    Ref<ISDKSession> _session;
    Ref<ISDKService> _service;
};

using ISDKModel = SDKModel;

}  // namespace tidewheel::platform::sdk
