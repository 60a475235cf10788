#pragma once

// What the platform recommends: applications for anyone, and applications and games for the current child.

#include "sdk/context/model/SDKServiceModel.h"
#include "sdk/context/service/recommended/SDKPlatformRecommendedService.h"

namespace tidewheel::platform::sdk {

class SDKBaseApplicationRecommendedModel : public SDKListModel<ISDKRecommendedService, ISDKApplicationRecommended> {
public:
    using SDKListModel::SDKListModel;

    const RefList<ISDKApplicationRecommended>& recommendedApplications() const { return _list.items(); }
    Ref<ISDKApplicationRecommended> getRecommendedByApplicationId(int id) const {
        return findFirst(_list.items(), &ISDKApplicationRecommended::applicationId, id);
    }
    // An application's hash is its key.
    Ref<ISDKApplicationRecommended> getRecommendedByApplicationHash(const QString& hash) const {
        return findFirst(_list.items(), &ISDKApplicationRecommended::applicationKey, hash);
    }
};

class SDKApplicationRecommendedModel : public SDKBaseApplicationRecommendedModel {
    using Answer = SDKRecommendedGetApplicationDefaultServiceEvent;

public:
    using SDKBaseApplicationRecommendedModel::SDKBaseApplicationRecommendedModel;

protected:
    void request() override {
        follow(Answer::RECOMMENDED_GET_APPLICATION_DEFAULT_COMPLETED, &SDKApplicationRecommendedModel::onAnswer);
        service().getApplicationDefault();
    }

private:
    void onAnswer(const Answer& event) { replaceWith(event.recommended()); }
};

class SDKProfileApplicationRecommendedModel : public SDKBaseApplicationRecommendedModel {
    using Answer = SDKRecommendedGetApplicationProfileServiceEvent;

public:
    using SDKBaseApplicationRecommendedModel::SDKBaseApplicationRecommendedModel;

protected:
    void request() override {
        follow(Answer::RECOMMENDED_GET_APPLICATION_PROFILE_COMPLETED, &SDKProfileApplicationRecommendedModel::onAnswer);
        service().getApplicationProfile();
    }

private:
    void onAnswer(const Answer& event) { replaceWith(event.recommended()); }
};

class SDKElementRecommendedModel : public SDKListModel<ISDKRecommendedService, ISDKElementRecommended> {
    using Answer = SDKRecommendedGetElementProfileServiceEvent;

public:
    using SDKListModel::SDKListModel;

    const RefList<ISDKElementRecommended>& recommendedElements() const { return _list.items(); }

protected:
    void request() override {
        follow(Answer::RECOMMENDED_GET_ELEMENT_PROFILE_COMPLETED, &SDKElementRecommendedModel::onAnswer);
        service().getElementProfile();
    }

private:
    void onAnswer(const Answer& event) { replaceWith(event.recommended()); }
};

using ISDKApplicationRecommendedModel = SDKBaseApplicationRecommendedModel;
using ISDKProfileApplicationRecommendedModel = SDKProfileApplicationRecommendedModel;
using ISDKElementRecommendedModel = SDKElementRecommendedModel;

class SDKRecommendedModel : public SDKDynamicModel {
public:
    explicit SDKRecommendedModel(Ref<ISDKRecommendedService> service) : _service(std::move(service)) {}

    Ref<ISDKApplicationRecommendedModel> application() { return obtain<SDKApplicationRecommendedModel>(_service); }
    Ref<ISDKProfileApplicationRecommendedModel> profile() {
        return obtain<SDKProfileApplicationRecommendedModel>(_service);
    }
    Ref<ISDKElementRecommendedModel> element() { return obtain<SDKElementRecommendedModel>(_service); }

private:
    Ref<ISDKRecommendedService> _service;
};

using ISDKRecommendedModel = SDKRecommendedModel;

}  // namespace tidewheel::platform::sdk
