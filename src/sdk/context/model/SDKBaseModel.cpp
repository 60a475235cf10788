#include "sdk/context/model/SDKBaseModel.h"

#include <algorithm>
#include <utility>

namespace tidewheel::platform::sdk {

namespace {

void appendOnce(std::vector<Ref<ISDKBaseModel>>& models, const Ref<ISDKBaseModel>& model) {
    if (std::ranges::find(models, model) == models.end())
        models.push_back(model);
}

}  // namespace

void SDKBaseModel::refresh() {
    _ready = false;
    internalRefresh();
}

void SDKBaseModel::refreshCompleted() {
    _ready = true;
    dispatchEvent(SDKModelStateEvent(SDKModelStateEvent::REFRESH_COMPLETED));
}

void SDKBaseModel::refreshFailed() {
    _ready = true;
    dispatchEvent(SDKModelStateEvent(SDKModelStateEvent::REFRESH_FAILED));
}

void SDKDynamicModel::register_(const Ref<ISDKBaseModel>& model) {
    model->addEventListener(SDKModelStateEvent::REFRESH_COMPLETED, this, &SDKDynamicModel::onModelState);
    model->addEventListener(SDKModelStateEvent::REFRESH_FAILED, this, &SDKDynamicModel::onModelState);
    appendOnce(_models, model);
}

void SDKDynamicModel::unregister(const Ref<ISDKBaseModel>& model) {
    model->removeEventListener(SDKModelStateEvent::REFRESH_COMPLETED, this, &SDKDynamicModel::onModelState);
    model->removeEventListener(SDKModelStateEvent::REFRESH_FAILED, this, &SDKDynamicModel::onModelState);
    std::erase(_models, model);
    std::erase(_refreshingModelQueued, model);
}

void SDKDynamicModel::invalidateModel(const Ref<ISDKBaseModel>& model) {
    appendOnce(_refreshingModelQueued, model);
}

void SDKDynamicModel::invalidateModels() {
    // A model that answers at once leaves the queue during the walk.
    for (const auto& model : std::vector(_refreshingModelQueued))
        model->refresh();
}

void SDKDynamicModel::internalRefresh() {
    if (_models.empty()) {
        refreshCompleted();
        return;
    }
    for (const auto& model : _models)
        invalidateModel(model);
    invalidateModels();
}

void SDKDynamicModel::internalDispose() {
    if (_models.empty())
        return;
    for (const auto& model : std::exchange(_models, {}))
        unregister(model);
    SDKBaseModel::internalDispose();
}

void SDKDynamicModel::onModelState(const SDKModelStateEvent& event) {
    const Ref<ISDKBaseModel> model = dynamic_cast<ISDKBaseModel*>(event.currentTarget());
    if (std::erase(_refreshingModelQueued, model) == 0) {
        const bool completed = event.type() == SDKModelStateEvent::REFRESH_COMPLETED;
        dispatchEvent(SDKModelEvent(
            completed ? SDKModelEvent::MODEL_REFRESH_COMPLETED : SDKModelEvent::MODEL_REFRESH_FAILED, model));
    } else if (_refreshingModelQueued.empty()) {
        refreshCompleted();
    }
}

}  // namespace tidewheel::platform::sdk
