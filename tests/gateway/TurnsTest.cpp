#include "core/core/Error.h"
#include "gateway/Gateway.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace tidewheel {
namespace {

TEST(Turns, RunOnePieceAtATimeAndGiveEachThreadWhatItsOwnReturnsOrThrows) {
    std::atomic<int> inside = 0;
    std::atomic<bool> overlapped = false;
    std::atomic<int> pieces = 0;
    std::atomic<bool> lastSawMore = true;
    gateway::Turns turns([&](bool more) {
        ++pieces;
        lastSawMore = more;
    });

    constexpr int THREADS = 16;
    constexpr int ROUNDS = 200;
    std::vector<std::thread> threads;
    std::atomic<int> wrong = 0;
    for (int thread = 0; thread < THREADS; ++thread) {
        threads.emplace_back([&, thread] {
            for (int round = 0; round < ROUNDS; ++round) {
                const auto piece = [&] {
                    overlapped = overlapped || ++inside > 1;
                    std::this_thread::yield();
                    --inside;
                    if (round % 7 == 0)
                        throw Error(QString::number(thread));
                    return thread * ROUNDS + round;
                };
                try {
                    wrong += turns.run(piece) != thread * ROUNDS + round;
                } catch (const Error& error) {
                    wrong += round % 7 != 0 || error.message() != QString::number(thread);
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(pieces, THREADS * ROUNDS);
    EXPECT_FALSE(lastSawMore);
}

TEST(Turns, EndHoweverTheirWorkEndsAndTakeTheNextPiece) {
    // Left behind should a piece wait for ever, so that the test fails rather than hangs.
    auto* const turns = new gateway::Turns([pieces = std::make_shared<std::atomic<int>>()](bool) {
        if (++*pieces == 2)
            throw std::bad_alloc();
    });
    EXPECT_THROW(turns->run([]() -> int { throw std::out_of_range("piece"); }), std::out_of_range);
    // What follows a piece fails the thread that runs it.
    EXPECT_THROW(turns->run([] { return 1; }), std::bad_alloc);

    std::promise<int> answered;
    std::future<int> answer = answered.get_future();
    std::thread([turns, answered = std::move(answered)]() mutable {
        answered.set_value(turns->run([] { return 2; }));
    }).detach();
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(answer.get(), 2);
    delete turns;
}

}  // namespace
}  // namespace tidewheel
