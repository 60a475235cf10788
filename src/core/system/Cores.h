#pragma once

// How much of the machine the process has to work with.

namespace tidewheel::inline runtime {

// The cores that the process may run on, at least one: fewer than the machine has when it is pinned to some of them,
// as a container's share or a test run under taskset is. std::thread::hardware_concurrency() counts them all.
int usableCores();

}  // namespace tidewheel::inline runtime
