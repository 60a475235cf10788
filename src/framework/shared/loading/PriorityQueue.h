#pragma once

// A queue whose greatest item leaves first; equal items leave in the order in which they came.

#include "core/core/Object.h"

#include <algorithm>
#include <list>

namespace tidewheel::games::shared {

template <class Item>
concept ILessThan = requires(const Item& item) {
    { item.lessThan(item) } -> std::same_as<bool>;
};

template <ILessThan Item>
class PriorityQueue {
public:
    void push(Ref<Item> item) {
        _items.insert(std::ranges::find_if(_items, [&](const auto& queued) { return queued->lessThan(*item); }), item);
    }

    // Both give null when the queue is empty.
    Ref<Item> first() const { return isEmpty() ? nullptr : _items.front(); }
    Ref<Item> shift() {
        const Ref<Item> item = first();
        if (item)
            _items.pop_front();
        return item;
    }

    void release() { _items.clear(); }
    int length() const { return int(_items.size()); }
    bool isEmpty() const { return _items.empty(); }

private:
    std::list<Ref<Item>> _items;
};

}  // namespace tidewheel::games::shared
