#pragma once

// Counts the memory that values and buffers take while they are made, so that whoever makes them can stop the work
// before it takes more than it may: a meter throws from add() to stop it.

#include <QtGlobal>

namespace tidewheel::inline runtime {

class Meter {
public:
    // Counts `bytes` more, or gives them back when negative, which never throws.
    virtual void add(qint64 bytes) = 0;
    // Called at checkpoints as the work goes; throws to stop it once it holds more than it may.
    virtual void check() {}

protected:
    ~Meter() = default;
};

// What one piece of work holds of a meter's count, given back when the share ends. Without a meter it counts nothing.
class MeterShare final : public Meter {
public:
    explicit MeterShare(Meter* meter) : _meter(meter) {}
    MeterShare(const MeterShare&) = delete;
    ~MeterShare() { release(); }

    void add(qint64 bytes) override {
        if (!_meter)
            return;
        _meter->add(bytes);
        _counted += bytes;
    }

    // Gives back all that the share counted.
    void release() { add(-_counted); }

private:
    Meter* const _meter;
    qint64 _counted = 0;
};

// What values cost in memory, as measured on a 64-bit build: a value's own slot in its list or record, what a list or
// record adds to it, a member's key and slot in the record's index, and the characters of a text besides its slot.
namespace Footprint {

constexpr qint64 VALUE = 32;
constexpr qint64 CONTAINER = 160;
constexpr qint64 MEMBER = 96;

constexpr qint64 text(qsizetype length) {
    return length > 0 ? 2 * length + 32 : 0;
}

}  // namespace Footprint
}  // namespace tidewheel::inline runtime
