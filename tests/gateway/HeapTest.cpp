#include "gateway/Heap.h"
#include "gateway/Gateway.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <future>
#include <string>
#include <thread>

namespace tidewheel::gateway {
namespace {

constexpr qint64 MIB = 1 << 20;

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

}  // namespace
}  // namespace tidewheel::gateway
