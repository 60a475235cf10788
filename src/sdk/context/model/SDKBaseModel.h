#pragma once

// The bases of the client-side models. A model asks its family's service when it is refreshed, keeps the answer and
// answers look-ups over it. Listen before refreshing: an answer from the store ends the refresh inside the call.

#include "core/core/EventDispatcher.h"

#include <map>
#include <typeindex>
#include <vector>

namespace tidewheel::platform::sdk {

class SDKModelStateEvent : public EventKind<SDKModelStateEvent> {
public:
    static constexpr auto REFRESH_COMPLETED = "refreshCompleted";
    static constexpr auto REFRESH_FAILED = "refreshFailed";

    using EventKind::EventKind;
};

class SDKBaseModel : public EventDispatcher {
public:
    // Ends with REFRESH_COMPLETED or REFRESH_FAILED.
    void refresh();
    // Stops following the service, and sends REFRESH_COMPLETED.
    void dispose() { internalDispose(); }
    // By default whether the last refresh has ended, well or not. Many models say instead whether they hold data.
    virtual bool ready() const { return _ready; }

protected:
    virtual void internalRefresh() { refreshCompleted(); }
    virtual void internalDispose() { refreshCompleted(); }
    void refreshCompleted();
    void refreshFailed();

private:
    bool _ready = false;
};

using ISDKBaseModel = SDKBaseModel;

// A composite's news of a sub-model that changed outside the composite's own refresh.
class SDKModelEvent : public EventKind<SDKModelEvent> {
public:
    static constexpr auto MODEL_REFRESH_COMPLETED = "modelRefreshCompleted";
    static constexpr auto MODEL_REFRESH_FAILED = "modelRefreshFailed";

    SDKModelEvent(const QString& type, Ref<ISDKBaseModel> model) : EventKind(type), _model(std::move(model)) {}

    const Ref<ISDKBaseModel>& model() const { return _model; }

private:
    Ref<ISDKBaseModel> _model;
};

// A model made of sub-models. Its refresh completes when all that exist have ended theirs, and never fails.
class SDKDynamicModel : public SDKBaseModel {
public:
    bool ready() const override { return _refreshingModelQueued.empty(); }

protected:
    template <class Model>
    void addModelImpl(const Ref<Model>& model) {
        _modelsMapping[typeid(Model)] = model;
        register_(model);
    }
    template <class Model>
    Ref<Model> getModelImpl() const {
        const auto found = _modelsMapping.find(typeid(Model));
        return found == _modelsMapping.end() ? nullptr : static_cast<Model*>(found->second.get());
    }
    template <class Model>
    bool hasModelImpl() const {
        return bool(getModelImpl<Model>());
    }
    // The sub-model of that type, made over the arguments on first use.
    template <class Model, class... Arguments>
    Ref<Model> obtain(const Arguments&... arguments) {
        if (!hasModelImpl<Model>())
            addModelImpl(make<Model>(arguments...));
        return getModelImpl<Model>();
    }

    void register_(const Ref<ISDKBaseModel>& model);
    void unregister(const Ref<ISDKBaseModel>& model);
    void invalidateModel(const Ref<ISDKBaseModel>& model);
    void invalidateModels();

    void internalRefresh() override;
    void internalDispose() override;

private:
    void onModelState(const SDKModelStateEvent& event);

    std::vector<Ref<ISDKBaseModel>> _models;
    std::map<std::type_index, Ref<ISDKBaseModel>> _modelsMapping;
    std::vector<Ref<ISDKBaseModel>> _refreshingModelQueued;
};

}  // namespace tidewheel::platform::sdk
