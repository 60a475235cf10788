#include "core/system/Memory.h"

#include <malloc.h>

namespace tidewheel::inline runtime {

void setUpAllocator() {
    // Left to adapt this by itself, the allocator keeps the memory of every large picture that was ever freed.
    mallopt(M_MMAP_THRESHOLD, 512 << 10);
}

void returnFreedMemory() {
    malloc_trim(0);
}

}  // namespace tidewheel::inline runtime
