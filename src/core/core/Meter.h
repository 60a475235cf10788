#pragma once

// Lets the work that makes values and buffers for a request stop once the request holds more memory than it may:
// readers and writers call check() as they go, and the meter throws to end the work. What the request holds is
// measured elsewhere, by whoever gave the meter.

#include <QtGlobal>

#include <limits>

namespace tidewheel::inline runtime {

class Meter {
public:
    // `coming` is what the work is about to make at once, such as a long text, which it would hold besides.
    virtual void check(qint64 coming) = 0;
    void check() { check(0); }
    // The most that the work may ever hold, past which a check refuses it however little else is held.
    virtual qint64 most() const { return std::numeric_limits<qint64>::max(); }
    // Keeps room for `coming`, as check() lets it come, for work that will go on whatever the meter says, such as the
    // answer of a change that stays: asked for while the work can still be refused, it stays kept, whatever checks
    // come meanwhile, until the work allocates it.
    virtual void keep(qint64 coming) { check(coming); }

protected:
    ~Meter() = default;
};

// A list that is full takes a new block twice its size as it grows by one item more, beside the old one until its items
// have moved: room for that block is asked for just before it is taken, as for a long text, so that a list of many
// small values read at once does not pass what its request may hold by a whole block.
template <class Items>
void checkGrowth(Meter* meter, const Items& items) {
    if (meter && !items.isEmpty() && items.size() == items.capacity())
        meter->check(2 * qint64(items.capacity()) * qint64(sizeof(typename Items::value_type)));
}

}  // namespace tidewheel::inline runtime
