#include "gateway/Heap.h"
#include "gateway/Gateway.h"
#include "gateway/Resident.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryFile>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <thread>

namespace tidewheel::gateway {
namespace {

constexpr qint64 MIB = 1 << 20;

#ifdef __SANITIZE_THREAD__
// ThreadSanitizer's runtime tells its hooks of an aligned block when it is freed, but not when it is made.
constexpr bool ALIGNED_BLOCKS_TOLD = false;
#else
constexpr bool ALIGNED_BLOCKS_TOLD = true;
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// A sanitizer tells each block at the size asked for, which it also gives as the block's usable size.
constexpr qint64 SIZE_WORD = 0;
#else
// The C library heads each block with its size.
constexpr qint64 SIZE_WORD = sizeof(std::size_t);
#endif

#if defined(__SANITIZE_THREAD__)
// For each byte that the program touches, a sanitizer touches some of its own: in eighths of a byte.
constexpr qint64 SHADOW_EIGHTHS = 32;
#elif defined(__SANITIZE_ADDRESS__)
constexpr qint64 SHADOW_EIGHTHS = 1;
#else
constexpr qint64 SHADOW_EIGHTHS = 0;
#endif

// All that the process is resident in, its files' pages included, in bytes.
qint64 allResident() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// What a block costs the account that makes it.
qint64 costOf(void* block) {
    return block ? qint64(malloc_usable_size(block)) + SIZE_WORD : 0;
}

// Called through pointers that the compiler cannot see through, so that it leaves every block made here as it is.
void* (*volatile const allocate)(std::size_t) = std::malloc;
void* (*volatile const allocateCleared)(std::size_t, std::size_t) = std::calloc;
void* (*volatile const reallocate)(void*, std::size_t) = std::realloc;
void* (*volatile const allocateAligned)(std::size_t, std::size_t) = std::aligned_alloc;
void* (*volatile const allocateOnBoundary)(std::size_t, std::size_t) = memalign;
int (*volatile const allocateAlignedPosix)(void**, std::size_t, std::size_t) = posix_memalign;
void* (*volatile const allocatePage)(std::size_t) = valloc;
void (*volatile const release)(void*) = std::free;

// Of small blocks, the word that heads each is a large share.
TEST(Heap, EachWayOfMakingABlockTellsItsAccountWhatTheBlockCosts) {
    const struct {
        const char* way;
        void* (*make)();
        bool aligned = false;
    } cases[] = {
        {"malloc", [] { return allocate(200); }},
        {"calloc", [] { return allocateCleared(25, 8); }},
        {"aligned_alloc", [] { return allocateAligned(64, 256); }, true},
        {"memalign", [] { return allocateOnBoundary(64, 200); }, true},
        {"posix_memalign",
         [] {
             void* block = nullptr;
             return allocateAlignedPosix(&block, 64, 200) == 0 ? block : nullptr;
         },
         true},
        {"valloc", [] { return allocatePage(200); }, true},
    };
    Budget budget(64 * MIB, nullptr);
    for (const auto& [way, make, aligned] : cases) {
        SCOPED_TRACE(way);
        if (aligned && !ALIGNED_BLOCKS_TOLD)
            continue;
        Account account(budget);
        void* block = nullptr;
        qint64 made = 0;
        qint64 freed = 0;
        {
            const Charging charging(&account);
            block = make();
            made = account.held();
        }
        ASSERT_NE(block, nullptr);
        const qint64 cost = costOf(block);
        {
            const Charging charging(&account);
            release(block);
            freed = account.held();
        }
        EXPECT_EQ(made, cost);
        EXPECT_EQ(freed, 0);
    }
}

// A block that moves or changes its size costs what it costs after, and nothing once it is freed by going to no size.
TEST(Heap, ABlockReallocatedCostsItsAccountWhatItCostsAfter) {
    const struct {
        const char* change;
        std::size_t before;
        std::size_t after;
    } cases[] = {
        {"made", 0, 200},
        {"grown", 200, 100'000},
        {"shrunk", 100'000, 200},
        {"freed", 200, 0},
    };
    Budget budget(64 * MIB, nullptr);
    for (const auto& [change, before, after] : cases) {
        SCOPED_TRACE(change);
        Account account(budget);
        void* moved = nullptr;
        qint64 held = 0;
        {
            const Charging charging(&account);
            moved = reallocate(before > 0 ? allocate(before) : nullptr, after);
            held = account.held();
        }
        EXPECT_EQ(moved == nullptr, after == 0);
        EXPECT_EQ(held, costOf(moved));
        {
            const Charging charging(&account);
            release(moved);
        }
        EXPECT_EQ(account.held(), 0);
    }
}

TEST(Heap, AnAccountHoldsWhatItsThreadsAllocateWhicheverLibraryDoesIt) {
    Budget budget(64 * MIB, nullptr);
    Account account(budget);
    std::string text;
    QByteArray bytes;
    {
        const Charging charging(&account);
        text.assign(std::size_t(MIB), 'a');
        bytes = QByteArray(2 * MIB, 'b');
    }
    EXPECT_GE(account.held(), 3 * MIB);
    EXPECT_LT(account.held(), 3 * MIB + 64 * 1024);
    EXPECT_EQ(budget.held(), account.held());

    // What another thread allocates uncharged is not the account's.
    std::thread([] { std::string(std::size_t(8 * MIB), 'c'); }).join();
    EXPECT_LT(account.held(), 3 * MIB + 64 * 1024);

    {
        const Charging charging(&account);
        text = {};
        text.shrink_to_fit();
        bytes = {};
    }
    EXPECT_LT(account.held(), 64 * 1024);
}

TEST(Heap, AnAccountEndsItsShareOfTheBudgetAndChecksAgainstIt) {
    Budget budget(4 * MIB, nullptr);
    Account small(budget);
    Account large(budget);
    std::string kept;
    {
        const Account ending(budget);
        {
            const Charging charging(const_cast<Account*>(&ending));
            kept.assign(std::size_t(3 * MIB), 'x');
        }
        EXPECT_GE(budget.held(), 3 * MIB);
    }
    // Freed under no account, the block stays counted only for as long as the account that made it.
    EXPECT_LT(budget.held(), 64 * 1024);

    std::string smallText;
    std::string largeText;
    {
        const Charging charging(&small);
        smallText.assign(std::size_t(Budget::FREE / 2), 'a');
    }
    {
        const Charging charging(&large);
        largeText.assign(std::size_t(4 * MIB), 'b');
    }
    ASSERT_TRUE(budget.isSpent());
    // The small one goes on; the large one could never be answered alone.
    EXPECT_NO_THROW(small.check());
    try {
        large.check();
        ADD_FAILURE() << "not refused";
    } catch (const OverBudget& refused) {
        EXPECT_FALSE(refused.everFits());
    }
    {
        const Charging charging(&small);
        smallText = {};
        smallText.shrink_to_fit();
    }
    {
        const Charging charging(&large);
        largeText = {};
        largeText.shrink_to_fit();
    }
}

// Whichever thread runs a piece in turn, what it allocates is charged to the request that gave it.
TEST(Heap, APieceRunInTurnByAnotherThreadIsChargedToItsOwnRequest) {
    Budget budget(256 * MIB, nullptr);
    Turns turns([](bool) {});
    // The second piece must come while the first runs, so that the first's thread runs it; it is tried until it does.
    for (int attempt = 0; attempt < 20; ++attempt) {
        Account first(budget);
        Account second(budget);
        std::promise<void> running;
        std::promise<void> coming;
        std::string made;
        std::thread::id ranOn;
        std::thread holder([&] {
            const Charging charging(&first);
            turns.run([&] {
                running.set_value();
                coming.get_future().wait();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return 0;
            });
        });
        running.get_future().wait();
        std::thread other([&] {
            const Charging charging(&second);
            coming.set_value();
            turns.run([&] {
                ranOn = std::this_thread::get_id();
                made.assign(std::size_t(2 * MIB), 'x');
                return 0;
            });
        });
        const std::thread::id holderThread = holder.get_id();
        holder.join();
        other.join();
        const qint64 firstHeld = first.held();
        const qint64 secondHeld = second.held();
        {
            const Charging charging(&second);
            made = {};
            made.shrink_to_fit();
        }
        if (ranOn != holderThread)
            continue;
        EXPECT_GE(secondHeld, 2 * MIB);
        EXPECT_LT(firstHeld, MIB);
        return;
    }
    FAIL() << "The second piece never came while the first ran";
}

// The memory that the process is resident in and that no file backs, as its pages are touched and given back.
TEST(Heap, WhatTheProcessIsResidentInIsReadAsItsPagesAreTouchedAndGivenBack) {
    constexpr std::size_t SIZE = 64 * MIB;
    const Resident resident;
    const qint64 before = resident.bytes();
    EXPECT_GT(before, 0);
    void* const pages = mmap(nullptr, SIZE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    // Mapped but untouched, they take nothing.
    EXPECT_LT(resident.bytes() - before, 8 * MIB);
    std::memset(pages, 1, SIZE);
    const qint64 touched = resident.bytes() - before;
    EXPECT_GT(touched, qint64(SIZE) - 8 * MIB);
    EXPECT_LT(touched, qint64(SIZE) + qint64(SIZE) * SHADOW_EIGHTHS / 8 + 8 * MIB);
    munmap(pages, SIZE);
    EXPECT_LT(resident.bytes() - before, 8 * MIB);
}

// A file's pages that the process reads are the file's: the system may drop them whenever it likes, and they are none
// of what the requests hold. Once written, a private mapping's pages are copies of the process's own.
TEST(Heap, WhatAFileBacksIsNotCountedAsTheProcesssOwnUntilItIsCopied) {
    constexpr std::size_t SIZE = 32 * MIB;
    constexpr std::size_t PAGE = 4096;
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    const QByteArray block(int(MIB), 'x');
    for (std::size_t written = 0; written < SIZE; written += MIB)
        ASSERT_EQ(file.write(block), block.size());
    ASSERT_TRUE(file.flush());
    const Resident resident;
    const qint64 before = resident.bytes();
    const qint64 allBefore = allResident();
    const auto mapped = static_cast<char*>(mmap(nullptr, SIZE, PROT_READ | PROT_WRITE, MAP_PRIVATE, file.handle(), 0));
    ASSERT_NE(mapped, MAP_FAILED);
    qint64 sum = 0;
    for (std::size_t at = 0; at < SIZE; at += PAGE)
        sum += static_cast<volatile char*>(mapped)[at];
    EXPECT_EQ(sum, qint64(SIZE / PAGE) * 'x');
    // The pages read are resident, but the file's.
    EXPECT_GT(allResident() - allBefore, qint64(SIZE) - 8 * MIB);
    const qint64 shadow = qint64(SIZE) * SHADOW_EIGHTHS / 8;
    EXPECT_LT(resident.bytes() - before, shadow + 8 * MIB);
    for (std::size_t at = 0; at < SIZE; at += PAGE)
        mapped[at] = 'y';
    EXPECT_GT(resident.bytes() - before, qint64(SIZE) - 8 * MIB);
    munmap(mapped, SIZE);
}

}  // namespace
}  // namespace tidewheel::gateway
