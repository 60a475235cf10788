/*
 * Counts the cores in the process's affinity mask, or else asks the standard library, which may
 * answer 0 for unknown.
 */
#include "core/system/Cores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace tidewheel::inline runtime {

int usableCores() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
    return std::max(1, int(std::thread::hardware_concurrency()));
}

}  // namespace tidewheel::inline runtime
