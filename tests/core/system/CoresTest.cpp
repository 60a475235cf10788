#include "core/system/Cores.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace tidewheel {
namespace {

// The first so many of the cores in the set.
cpu_set_t firstOf(const cpu_set_t& cores, int count) {
    cpu_set_t first;
    CPU_ZERO(&first);
    for (int core = 0; core < CPU_SETSIZE && CPU_COUNT(&first) < count; ++core) {
        if (CPU_ISSET(core, &cores))
            CPU_SET(core, &first);
    }
    return first;
}

// A process pinned to some cores, as a container's share or taskset pins it, has those alone to work with, however many
// the machine has.
TEST(Cores, AreThoseThatTheProcessIsPinnedTo) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(usableCores(), CPU_COUNT(&allowed));
    for (const int count : {1, 2, 3}) {
        if (CPU_COUNT(&allowed) <= count)
            continue;
        SCOPED_TRACE(count);
        const cpu_set_t pinned = firstOf(allowed, count);
        ASSERT_EQ(sched_setaffinity(0, sizeof pinned, &pinned), 0);
        EXPECT_EQ(usableCores(), count);
        ASSERT_EQ(sched_setaffinity(0, sizeof allowed, &allowed), 0);
    }
    EXPECT_EQ(usableCores(), CPU_COUNT(&allowed));
}

}  // namespace
}  // namespace tidewheel
