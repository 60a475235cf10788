#pragma once

// How deeply lists, records and dates lie in a value read from a body, found at a cost bounded by the body. A list or
// record that the value holds in many places, as a body may by reference, is walked once: some 800 bytes can reference
// lists of lists a million times over, and walking each reference anew took 145 ms of the processor to find them
// shallow enough, while the request held too little to give its place up to any other.

#include "core/core/Value.h"

#include <unordered_map>

namespace tidewheel::gateway {

class Depths {
public:
    // Whether lists, records and dates lie more than `levels` deep in the value.
    bool nestDeeper(const Value& value, int levels) { return depthWithin(value, levels) > levels; }

    // How many items and members have been walked so far.
    qint64 walked() const { return _walked; }

private:
    // The value's depth, or more than `levels` once it is found to lie deeper, which ends the walk.
    int depthWithin(const Value& value, int levels);

    // The depth of each list and record that holds something, by its identity, once it has been walked whole.
    std::unordered_map<const void*, int> _known;
    qint64 _walked = 0;
};

}  // namespace tidewheel::gateway
