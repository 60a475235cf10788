#pragma once

// Values in a circle, read one or a page at a time in either direction. Each read goes on from the values that the
// last one gave: with those after them in the same direction, with those before them in the other.

#include "core/core/Error.h"

#include <algorithm>
#include <vector>

namespace tidewheel::games::shared {

template <class T>
class QueueCircular {
public:
    void addNode(T value) { _values.push_back(std::move(value)); }
    void release() { *this = {}; }
    bool isEmpty() const { return _values.empty(); }
    int length() const { return int(_values.size()); }
    // The value under the cursor, which the queue must have.
    const T& current() const { return _values.at(std::size_t(_cursor)); }

    // These four throw Error when asked for more values than there are.
    T next() { return read(1, FORWARD).front(); }
    T previous() { return read(1, BACKWARD).front(); }
    std::vector<T> getNextElems(int count) { return read(count, FORWARD); }
    // In forward order, too.
    std::vector<T> getPreviousElems(int count) {
        std::vector<T> page = read(count, BACKWARD);
        std::ranges::reverse(page);
        return page;
    }

    // Puts the cursor on the value; on the first one, with the answer false, when it is not there.
    bool goTo(const T& value) {
        const auto found = std::ranges::find(_values, value);
        _lastCount = 0;
        _cursor = found == _values.end() ? 0 : int(found - _values.begin());
        return found != _values.end();
    }

private:
    static constexpr int FORWARD = 1;
    static constexpr int BACKWARD = -1;

    void move(int steps) { _cursor = ((_cursor + steps) % length() + length()) % length(); }

    std::vector<T> read(int count, int direction) {
        if (count > length())
            throw Error("Invalid Elements Number");
        if (direction != _direction && _lastCount > 0)
            move((_lastCount + 1) * direction);
        std::vector<T> page;
        for (; std::ssize(page) < count; move(direction))
            page.push_back(current());
        _direction = direction;
        _lastCount = count;
        return page;
    }

    std::vector<T> _values;
    int _cursor = 0;
    int _direction = BACKWARD;
    int _lastCount = 0;
};

}  // namespace tidewheel::games::shared
