#pragma once

// Draws each of its values once, in random order, and then fills itself again. It never gives the same value twice
// running, unless it has no other.

#include "core/core/Random.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace tidewheel::games::shared {

template <class T>
class BottomlessUrn {
public:
    BottomlessUrn() = default;
    explicit BottomlessUrn(std::vector<T> values) : _initValues(values), _values(std::move(values)) {}

    // An urn without values gives a default T.
    T pick() {
        if (_initValues.empty())
            return {};
        if (_values.empty())
            reset();
        const auto isLast = [this](const T& value) { return _last && value == *_last; };
        const bool hasOther = !std::ranges::all_of(_values, isLast);
        auto drawn = _values.end();
        do {
            drawn = _values.begin() + Random::below(_values.size());
        } while (hasOther && isLast(*drawn));
        _last = std::move(*drawn);
        _values.erase(drawn);
        return *_last;
    }

    // Puts everything back. The next pick still avoids the last one.
    void reset() { _values = _initValues; }
    void fill_1_to(int last) { fill(1, last); }
    void fill_0_to(int last) { fill(0, last); }

    // What is left of this cycle.
    const std::vector<T>& values() const { return _values; }
    const std::vector<T>& initValues() const { return _initValues; }

private:
    void fill(int first, int last) {
        _initValues.resize(std::size_t(std::max(0, last - first + 1)));
        std::iota(_initValues.begin(), _initValues.end(), first);
        reset();
    }

    std::vector<T> _initValues;
    std::vector<T> _values;
    std::optional<T> _last;
};

}  // namespace tidewheel::games::shared
