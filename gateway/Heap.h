#pragma once

// What the requests hold on the heap, measured rather than estimated. Every block that the process allocates or frees
// is told to the account that its thread charges at the time, whichever library makes it: the values read from a
// body, the stored data read back, the answers written, the HTTP library's copies.

#include "gateway/Budget.h"

namespace tidewheel::gateway {

// While it lives, what this thread allocates and frees is told to the account; none tells nothing.
class Charging {
public:
    explicit Charging(Account* account);
    Charging(const Charging&) = delete;
    ~Charging();

    // The account that this thread charges now, if any.
    static Account* current();

private:
    Account* const _previous;
};

}  // namespace tidewheel::gateway
