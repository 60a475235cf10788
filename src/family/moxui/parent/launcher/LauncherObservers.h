#pragma once

// Each observer watches one platform service and reports the apps that its answers name, whoever asked for them.

#include "appbase/moxcommon/manager/IMoxApplicationLauncherManager.h"
#include "sdk/context/service/application/SDKPlatformApplicationService.h"
#include "sdk/context/service/line/SDKPlatformLineService.h"
#include "sdk/context/service/recommended/SDKPlatformRecommendedService.h"

namespace tidewheel::moxui {

class MoxBaseApplicationLauncherServiceObserver : public moxcommon::IMoxApplicationLauncherServiceObserver {
public:
    // Stops watching the service.
    void dispose() override;

protected:
    // Replaces the service watched so far. It may be null.
    void setService(Ref<EventDispatcher> service);

    // Reports the key of each item in the list of every such answer.
    template <class Answer, class Items, class Key>
    void watch(const QString& type, Items items, Key key) {
        if (!_service)
            return;
        _service->addEventListener(type, this, [this, items, key](const Answer& answer) {
            QStringList keys;
            for (const auto& item : std::invoke(items, answer))
                keys.append(std::invoke(key, *item));
            add(keys);
        });
    }

    void add(const QStringList& applicationKeys);

private:
    Ref<EventDispatcher> _service;
};

class MoxLineApplicationLauncherServiceObserver : public MoxBaseApplicationLauncherServiceObserver {
public:
    void setLineService(Ref<platform::sdk::ISDKLineService> service);
};

class MoxApplicationLauncherServiceObserver : public MoxBaseApplicationLauncherServiceObserver {
public:
    void setApplicationService(Ref<platform::sdk::ISDKApplicationService> service);
};

class MoxRecommendedApplicationLauncherServiceObserver : public MoxBaseApplicationLauncherServiceObserver {
public:
    void setRecommendedService(Ref<platform::sdk::ISDKRecommendedService> service);
};

}  // namespace tidewheel::moxui
