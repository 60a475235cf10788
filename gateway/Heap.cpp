#include "gateway/Heap.h"

#include <malloc.h>

#include <cerrno>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TIDEWHEEL_SANITIZER_HEAP 1
// The sanitizers' own interface; GCC ships their runtimes without its header.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*made)(const volatile void*, std::size_t),
                                              void (*freed)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* block);
}
#endif

namespace tidewheel::gateway {
namespace {

// Plain data in the program's own thread storage, so that reading it in the allocator neither initialises anything
// nor allocates.
[[gnu::tls_model("initial-exec")]] thread_local Account* charged = nullptr;

void tell(qint64 bytes) {
    if (Account* const account = charged)
        account->add(bytes);
}

}  // namespace

Charging::Charging(Account* account) : _previous(charged) {
    charged = account;
}

Charging::~Charging() {
    charged = _previous;
}

Account* Charging::current() {
    return charged;
}

}  // namespace tidewheel::gateway

using tidewheel::gateway::charged;
using tidewheel::gateway::tell;

#ifdef TIDEWHEEL_SANITIZER_HEAP

// The sanitizers keep the heap themselves, and tell each block made and freed to hooks.
namespace {

void made(const volatile void*, std::size_t size) {
    tell(qint64(size));
}

void freed(const volatile void* block) {
    if (charged)
        tell(-qint64(__sanitizer_get_allocated_size(block)));
}

[[maybe_unused]] const int hooked = __sanitizer_install_malloc_and_free_hooks(made, freed);

}  // namespace

#else

// The C library's allocator, under the names that it keeps for whoever stands in front of it. A block is counted at
// what the allocator gives for it: what it can hold and the size that heads it.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* block);
}

namespace {

qint64 sizeOf(void* block) {
    return block ? qint64(malloc_usable_size(block) + sizeof(std::size_t)) : 0;
}

void* told(void* block) {
    if (charged)
        tell(sizeOf(block));
    return block;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
    return told(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) {
    return told(__libc_calloc(count, size));
}

void* realloc(void* block, std::size_t size) {
    if (!charged)
        return __libc_realloc(block, size);
    const qint64 before = sizeOf(block);
    void* const moved = __libc_realloc(block, size);
    // A failed reallocation leaves the block as it was; one to no size frees it.
    if (moved || size == 0)
        tell(sizeOf(moved) - before);
    return moved;
}

void free(void* block) {
    if (charged)
        tell(-sizeOf(block));
    __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) {
    return told(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return told(__libc_memalign(alignment, size));
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* const made = told(__libc_memalign(alignment, size));
    if (!made)
        return ENOMEM;
    *block = made;
    return 0;
}

void* valloc(std::size_t size) {
    return told(__libc_valloc(size));
}

void* pvalloc(std::size_t size) {
    return told(__libc_pvalloc(size));
}

}  // extern "C"

#endif
