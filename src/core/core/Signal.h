#pragma once

// A typed notification with weak listeners, for where an event class would say nothing more than its arguments.

#include "core/core/Error.h"
#include "core/core/Listener.h"

#include <algorithm>
#include <vector>

namespace tidewheel::inline runtime {

template <class... Arguments>
class Signal {
public:
    // `function` is a method of `owner` or a lambda; it takes the arguments or nothing, and ends with its owner.
    // Adding the same method twice adds it once.
    template <class Owner, class Function>
    ListenerKey add(Owner* owner, Function function) {
        return insert(owner, std::move(function), false);
    }

    template <class Owner, class Function>
    ListenerKey addOnce(Owner* owner, Function function) {
        return insert(owner, std::move(function), true);
    }

    template <class Method>
    void remove(const Object* owner, Method method) requires std::is_member_function_pointer_v<Method> {
        remove(ListenerKey(owner, method));
    }

    void remove(const ListenerKey& key) {
        std::erase_if(_slots, [&](const auto& slot) { return slot->key == key; });
    }

    void removeAll(const Object* owner) {
        std::erase_if(_slots, [&](const auto& slot) { return slot->key.belongsTo(owner); });
    }

    void removeAll() { _slots.clear(); }

    int numListeners() const {
        return int(
            std::count_if(_slots.begin(), _slots.end(), [](const auto& slot) { return !slot->owner.expired(); }));
    }

    // Reaches the listeners of this instant, even if one of them destroys the signal.
    void dispatch(const Arguments&... arguments) {
        const auto snapshot = _slots;
        std::erase_if(_slots, [](const auto& slot) { return slot->once; });
        for (const auto& slot : snapshot) {
            if (const auto owner = slot->owner.lock())
                guarded([&] { slot->call(arguments...); });
        }
    }

private:
    struct Slot {
        ListenerKey key;
        Weak<const Object> owner;
        bool once;
        std::function<void(const Arguments&...)> call;
    };

    template <class Owner, class Function>
    ListenerKey insert(Owner* owner, Function function, bool once) {
        const ListenerKey key(owner, function);
        std::erase_if(_slots, [](const auto& slot) { return slot->owner.expired(); });
        if (std::any_of(_slots.begin(), _slots.end(), [&](const auto& slot) { return slot->key == key; }))
            return key;
        auto call = [owner, function = std::move(function)](const Arguments&... arguments) mutable {
            callListener(owner, function, arguments...);
        };
        _slots.push_back(std::make_shared<Slot>(Slot{key, owner, once, std::move(call)}));
        return key;
    }

    std::vector<std::shared_ptr<Slot>> _slots;
};

}  // namespace tidewheel::inline runtime
