#pragma once

// The bases of the models that follow one service.
//
// A service is shared, and a model keeps listening to it once refreshed: it takes every later answer of its operation
// and reports every later "unknownException", whoever made the call.

#include "sdk/context/model/SDKBaseModel.h"
#include "sdk/context/service/Records.h"
#include "sdk/context/service/SDKServiceEvents.h"
#include "sdk/utils/SDKLogger.h"

namespace tidewheel::platform::sdk {

// The first item whose property equals the value, or null.
template <class Item, class Property>
Ref<Item> findFirst(const RefList<Item>& items, Property property, const auto& value) {
    const auto found = std::ranges::find_if(
        items, [&](const Ref<Item>& item) { return item && std::invoke(property, *item) == value; });
    return found == items.end() ? nullptr : *found;
}

// All items whose property equals the value, in order.
template <class Item, class Property>
RefList<Item> findAll(RefList<Item> items, Property property, const auto& value) {
    std::erase_if(items, [&](const Ref<Item>& item) { return !item || std::invoke(property, *item) != value; });
    return items;
}

// For each distinct key among the items, in order of first appearance, what the first such item links to.
template <class Linked, class Item, class Key>
RefList<Linked> distinctLinks(const RefList<Item>& items, Key key, const Ref<Linked>& (Item::*link)() const) {
    RefList<Linked> links;
    for (const Ref<Item>& item : items) {
        if (findFirst(items, key, std::invoke(key, *item)) == item)
            links.push_back(std::invoke(link, *item));
    }
    return links;
}

// A list that reads as empty until an answer has brought it, and knows the difference.
template <class Item>
class HeldList {
public:
    bool isHeld() const { return _isHeld; }
    const RefList<Item>& items() const { return _items; }
    // Holds the list from now on, even while it is empty.
    RefList<Item>& hold() {
        _isHeld = true;
        return _items;
    }
    void drop() { *this = {}; }

private:
    RefList<Item> _items;
    bool _isHeld = false;
};

template <class Service>
class SDKServiceModel : public SDKBaseModel {
public:
    explicit SDKServiceModel(Ref<Service> service) : _service(std::move(service)) {}

protected:
    // For a model that must hold an answer before the service's other listeners hear of it.
    static constexpr ListenOptions AHEAD{.priority = 100};

    // Listens to the service with `follow` and calls it.
    virtual void request() = 0;
    // What a disposed model forgets.
    virtual void dropData() {}

    template <class Model, class Answer>
    void follow(const QString& type, void (Model::*handler)(const Answer&), ListenOptions options = {}) {
        _service->addEventListener(type, static_cast<Model*>(this), handler, options);
        _service->addEventListener(SDKExceptionEvent::UNKNOWN_EXCEPTION, this, &SDKServiceModel::onServiceFailed);
        _service->addEventListener(SDKExceptionEvent::CONNECTION_REQUIRED_EXCEPTION, this,
                                   &SDKServiceModel::onConnectionRequired);
    }
    void stopFollowing() { _service->removeEventListeners(this); }

    Service& service() const { return *_service; }
    // Another service disposes the model.
    void setService(Ref<Service> service) {
        if (service == _service)
            return;
        stopFollowing();
        _service = std::move(service);
        dispose();
    }

    void internalRefresh() override {
        sdkLog().info("refreshing {0}", classNameOf(*this));
        request();
    }
    void internalDispose() override {
        stopFollowing();
        dropData();
        SDKBaseModel::internalDispose();
    }
    void answered() {
        sdkLog().info("{0} REFRESH_COMPLETED", classNameOf(*this));
        refreshCompleted();
    }
    virtual void onServiceFailed() {
        sdkLog().error("{0} REFRESH_FAILED", classNameOf(*this));
        refreshFailed();
    }

private:
    // A time-out ends a refresh that is under way, since callers wait for one of the two events.
    void onConnectionRequired() {
        if (!SDKBaseModel::ready())
            onServiceFailed();
    }

    Ref<Service> _service;
};

// A model that is one list, replaced by every answer and dropped on disposal.
template <class Service, class Item>
class SDKListModel : public SDKServiceModel<Service> {
public:
    using SDKServiceModel<Service>::SDKServiceModel;

protected:
    void replaceWith(RefList<Item> items) {
        _list.hold() = std::move(items);
        this->answered();
    }
    void dropData() override { _list.drop(); }

    HeldList<Item> _list;
};

}  // namespace tidewheel::platform::sdk
