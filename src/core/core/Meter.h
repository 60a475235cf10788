#pragma once

// Lets the work that makes values and buffers for a request stop once the request holds more memory than it may:
// readers and writers call check() as they go, and the meter throws to end the work. What the request holds is
// measured elsewhere, by whoever gave the meter.

#include <QtGlobal>

namespace tidewheel::inline runtime {

class Meter {
public:
    // `coming` is what the work is about to make at once, such as a long text, which it would hold besides.
    virtual void check(qint64 coming) = 0;
    void check() { check(0); }

protected:
    ~Meter() = default;
};

}  // namespace tidewheel::inline runtime
