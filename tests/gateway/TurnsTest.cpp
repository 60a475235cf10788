#include "core/core/Error.h"
#include "gateway/Gateway.h"
#include "gateway/Rota.h"
#include "gateway/Share.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <functional>
#include <future>
#include <limits>
#include <map>
#include <mutex>
#include <numeric>
#include <optional>
#include <thread>
#include <vector>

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

// Whether the condition holds within ten seconds.
bool soon(const std::function<bool()>& condition) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// A piece of a family that holds the turns so long, by the turns' clock.
struct Held {
    QString family;
    std::chrono::milliseconds length;
};

// The order in which the pieces sent at once are run, each named by its family and its place among that family's, once
// those before have been run one after another and while another family's holds the turns; and of those that come
// later, one while each piece runs, in turn.
std::vector<QString> orderOf(const std::vector<Held>& before, const std::vector<Held>& atOnce,
                             const std::vector<Held>& later = {}) {
    std::atomic<std::chrono::steady_clock::rep> clock = 0;
    gateway::Turns turns(
        [](bool) {},
        [&] { return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(clock.load())); });
    const auto holding = [&](const Held& held) {
        return [&] {
            clock += std::chrono::steady_clock::duration(held.length).count();
            return 0;
        };
    };
    for (const Held& held : before)
        turns.run(held.family, holding(held));

    std::promise<void> letGo;
    std::atomic<bool> holds = false;
    std::thread holder([&, goes = letGo.get_future()] {
        turns.run("holder", [&] {
            holds = true;
            goes.wait();
            return 0;
        });
    });
    EXPECT_TRUE(soon([&] { return holds.load(); }));
    std::mutex mutex;
    std::vector<QString> order;
    std::map<QString, int> sent;
    std::vector<std::thread> threads;
    std::size_t run = 0;
    const std::function<void(const Held&)> send = [&](const Held& held) {
        const QString name = held.family + QString::number(++sent[held.family]);
        const std::size_t waiting = turns.waiting();
        threads.emplace_back([&, held, name] {
            turns.run(held.family, [&] {
                holding(held)();
                std::unique_lock lock(mutex);
                order.push_back(name);
                if (run < later.size()) {
                    const Held& next = later[run++];
                    lock.unlock();
                    send(next);
                }
                return 0;
            });
        });
        EXPECT_TRUE(soon([&] { return turns.waiting() == waiting + 1; }));
    };
    for (const Held& held : atOnce)
        send(held);
    letGo.set_value();
    holder.join();
    while (true) {
        std::unique_lock lock(mutex);
        if (order.size() == atOnce.size() + later.size())
            break;
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (std::thread& thread : threads)
        thread.join();
    return order;
}

TEST(Turns, GoToEachFamilyInTurnByHowLongItsPiecesHaveHeldThem) {
    using namespace std::chrono_literals;
    const struct {
        const char* what;
        std::vector<Held> before;
        std::vector<Held> atOnce;
        std::vector<QString> order;
        std::vector<Held> later = {};
    } cases[] = {
        {"one family's pieces sent at once hold another's up for one of them",
         {},
         {{"a", 10ms}, {"a", 10ms}, {"a", 10ms}, {"a", 10ms}, {"b", 1ms}},
         {"a1", "b1", "a2", "a3", "a4"}},
        {"a family whose piece held the turns long goes behind the pieces of others that waited meanwhile",
         {},
         {{"a", 40ms}, {"b", 10ms}, {"b", 10ms}, {"b", 10ms}, {"b", 10ms}, {"b", 10ms}, {"a", 1ms}},
         {"a1", "b1", "b2", "b3", "b4", "a2", "b5"}},
        {"what a family held while no other waited does not count against it",
         {{"a", 30ms}, {"a", 30ms}},
         {{"a", 10ms}, {"a", 10ms}, {"b", 10ms}, {"b", 10ms}},
         {"a1", "b1", "a2", "b2"}},
        {"pieces of no family are each a family of their own",
         {},
         {{"", 10ms}, {"", 10ms}, {"a", 10ms}, {"a", 10ms}},
         {"1", "2", "a1", "a2"}},
        {"families that keep coming go behind one that has waited, however little more it has held",
         {},
         {{"a", 10ms}, {"p", 1ms}, {"p", 1ms}},
         {"a1", "p1", "b1", "p2", "c1", "d1", "e1"},
         {{"b", 10ms}, {"c", 10ms}, {"d", 10ms}, {"e", 10ms}}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(orderOf(each.before, each.atOnce, each.later), each.order) << each.what;
}

// A family is who sends a call and what it asks: a client's saves and another's reads of one account are two, and calls
// that name no one are none.
TEST(Turns, AFamilyIsWhoSendsACallAndWhatItAsks) {
    const auto family = [](const char* operation, const Value& parameters) {
        return gateway::familyOf(operation, parameters).value_or("none");
    };
    const Value token = Value::record({{"access_token", "t1"}});
    EXPECT_EQ(family("account.saveData", token), family("account.saveData", Value::record({{"access_token", "t1"}})));
    EXPECT_NE(family("account.saveData", token), family("account.retrieveData", token));
    EXPECT_NE(family("account.saveData", token), family("account.saveData", Value::record({{"access_token", "t2"}})));
    EXPECT_NE(family("device.saveData", Value::record({{"device_key", "t1"}})), family("device.saveData", token));
    EXPECT_NE(family("ugc.get", Value::record({{"access_token", "t1"}, {"device_key", "d"}})),
              family("ugc.get", Value::record({{"device_key", "d"}})));
    EXPECT_EQ(family("account.create", Value::record({{"email", "a@example.org"}})), "none");
    EXPECT_EQ(family("account.saveData", Value::record({{"access_token", 1}})), "none");
}

TEST(GatewayRota, LetsInAsManyAsItsWidthAndTheOthersInTheOrderTheyCameEvenPastANewcomer) {
    constexpr int WIDTH = 3;
    constexpr int QUEUED = 6;
    constexpr int NEWCOMER = -1;
    gateway::Rota rota(WIDTH);
    std::mutex mutex;
    std::vector<int> admitted;
    const auto comeIn = [&](int who) {
        rota.lock();
        const std::scoped_lock lock(mutex);
        admitted.push_back(who);
    };
    // The first come in and keep their places; each of the others comes once the one before it waits, and leaves as
    // soon as it is in.
    std::vector<std::thread> threads;
    for (int who = 0; who < WIDTH + QUEUED; ++who) {
        threads.emplace_back([&, who] {
            comeIn(who);
            if (who >= WIDTH)
                rota.unlock();
        });
        EXPECT_TRUE(soon([&] {
            const std::scoped_lock lock(mutex);
            return admitted.size() + rota.waiting() == std::size_t(who) + 1;
        }));
    }
    EXPECT_EQ(rota.waiting(), std::size_t(QUEUED));

    // A place comes free, and a newcomer asks for it at once, before the first who waits can have been woken: the place
    // is that one's all the same, and the newcomer comes in after all who waited.
    rota.unlock();
    comeIn(NEWCOMER);
    for (int place = 0; place < WIDTH; ++place)
        rota.unlock();
    for (std::thread& thread : threads)
        thread.join();
    std::vector<int> inOrder(WIDTH + QUEUED);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    inOrder.push_back(NEWCOMER);
    EXPECT_EQ(admitted, inOrder);
    EXPECT_EQ(rota.waiting(), 0U);
}

// This thread's processor time.
std::chrono::nanoseconds processorTime() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// Work out of turn, as a request's that holds little or more: the processor for so long, looking at its share as it
// goes; what it has had so far is told as it goes.
void work(std::chrono::milliseconds length, bool holdsLittle, std::atomic<std::chrono::nanoseconds::rep>& had) {
    const auto begun = processorTime();
    while (processorTime() - begun < length) {
        gateway::Share::look(holdsLittle);
        had = (processorTime() - begun).count();
    }
}

bool hasHad(const std::atomic<std::chrono::nanoseconds::rep>& had, std::chrono::milliseconds length) {
    return soon([&] { return had.load() >= std::chrono::nanoseconds(length).count(); });
}

// On one place, two requests of 150 ms each, the second coming once the first has had 5 ms, and a small one coming
// after it: the small one is done at the end of a piece of the others', rather than once they are done. Of two that
// hold little, each goes on a piece at a time, in turn; of two that hold more, the one that came first goes on alone
// until it is done, so that the work begun is finished before more is begun.
TEST(GatewayShare, ThoseThatHoldLittleGoFirstAndInTurnAndThoseThatHoldMoreInTheOrderTheyCame) {
    using namespace std::chrono_literals;
    const struct {
        const char* name;
        bool holdsLittle;
        bool inTurn;
    } cases[] = {{"holding little", true, true}, {"holding more", false, false}};
    for (const auto& [name, holdsLittle, inTurn] : cases) {
        SCOPED_TRACE(name);
        gateway::Rota rota(1);
        std::atomic<std::chrono::nanoseconds::rep> first = 0;
        std::atomic<std::chrono::nanoseconds::rep> second = 0;
        std::atomic<bool> firstDone = false;
        std::atomic<std::chrono::nanoseconds::rep> secondHadWhenFirstWasDone = -1;
        std::thread firstRequest([&] {
            {
                const gateway::Share share(rota);
                work(150ms, holdsLittle, first);
            }
            secondHadWhenFirstWasDone = second.load();
            firstDone = true;
        });
        ASSERT_TRUE(hasHad(first, 5ms));
        std::thread secondRequest([&] {
            const gateway::Share share(rota);
            work(150ms, holdsLittle, second);
        });
        ASSERT_TRUE(soon([&] { return rota.waiting() == 1 || second > 0; }));
        std::atomic<bool> smallDoneFirst = false;
        std::thread smallRequest([&] {
            const gateway::Share share(rota);
            gateway::Share::look(true);
            smallDoneFirst = !firstDone;
        });
        smallRequest.join();
        firstRequest.join();
        secondRequest.join();
        EXPECT_TRUE(smallDoneFirst);
        if (inTurn)
            EXPECT_GT(secondHadWhenFirstWasDone.load(), std::chrono::nanoseconds(50ms).count());
        else
            EXPECT_LT(secondHadWhenFirstWasDone.load(), std::chrono::nanoseconds(20ms).count());
    }
}

// A request that comes to hold more than a little gives its place at once to one that holds little and waits, rather
// than at the end of its piece: a burst of requests, each let in while it holds little, holds little together.
TEST(GatewayShare, ARequestThatComesToHoldMoreGoesBehindThoseThatHoldLittleAtOnce) {
    gateway::Rota rota(1);
    std::atomic<bool> otherDone = false;
    std::optional<std::thread> other;
    bool doneOnceItHeldMore = false;
    {
        const gateway::Share share(rota);
        gateway::Share::look(true);
        other.emplace([&] {
            const gateway::Share share(rota);
            otherDone = true;
        });
        ASSERT_TRUE(soon([&] { return rota.waiting() == 1; }));
        const auto lookBegan = std::chrono::steady_clock::now();
        gateway::Share::look(false);
        // Or it took its place back once it had waited its patience, which a busy machine can let happen before the
        // other has been woken to go on.
        doneOnceItHeldMore = otherDone || std::chrono::steady_clock::now() - lookBegan >= gateway::Share::PATIENCE;
    }
    other->join();
    EXPECT_TRUE(doneOnceItHeldMore);
}

// On one place, two small requests come on and on, each leaving only once the other waits again, and once the request
// that holds more waits too if it has come: the place never comes free with none that holds little waiting for it. The
// request that holds more goes on until it has had 20 ms and ten small requests have been done since it first came in.
// It still has its pieces, one each time it has waited its patience, and small requests are done between them: they go
// first, but cannot keep it from finishing. Only a gateway at fault makes it wait out the minute.
TEST(GatewayShare, NoStreamOfSmallRequestsKeepsOneThatHoldsMoreFromFinishing) {
    using namespace std::chrono_literals;
    gateway::Rota rota(1);
    std::atomic<bool> largeComing = false;
    std::atomic<bool> over = false;
    std::atomic<int> smallDone = 0;
    // The count first: once the large request waits, it is seen to have come.
    const auto othersWait = [&] {
        const std::size_t waiting = rota.waiting();
        return waiting >= (largeComing ? 2U : 1U);
    };
    std::vector<std::thread> stream;
    for (int thread = 0; thread < 2; ++thread) {
        stream.emplace_back([&] {
            while (!over) {
                const gateway::Share share(rota);
                while (!over && !othersWait())
                    gateway::Share::look(true);
                ++smallDone;
            }
        });
    }
    const bool streaming = soon([&] { return smallDone > 10; });
    EXPECT_TRUE(streaming);
    largeComing = true;
    std::promise<void> largeDone;
    std::thread large([&] {
        {
            const gateway::Share share(rota);
            const int smallDoneBefore = smallDone;
            const auto begun = processorTime();
            while (!over && (processorTime() - begun < 20ms || smallDone < smallDoneBefore + 10))
                gateway::Share::look(false);
        }
        over = true;
        largeDone.set_value();
    });
    const bool largeFinished = largeDone.get_future().wait_for(std::chrono::minutes(1)) == std::future_status::ready;
    EXPECT_TRUE(largeFinished);
    over = true;
    large.join();
    for (std::thread& thread : stream)
        thread.join();
}

// On one place, a request that holds more goes on without a single look, as long work that no meter checks would. One
// numbered after it waits for it all the same; but its place is taken back for a small request that comes after it,
// which is done while that work goes on. If the work looks meanwhile, it waits until the small one leaves, or, as it
// waits with patience, until it has waited that long; if not, the place goes back to it when the small one leaves, not
// to the one numbered after it.
TEST(GatewayShare, APieceThatGoesOnWithoutALookLendsItsPlaceToOneThatGoesFirst) {
    using namespace std::chrono_literals;
    for (const bool looksWhileLent : {true, false}) {
        SCOPED_TRACE(looksWhileLent ? "it looks while the small one is in" : "the small one leaves first");
        gateway::Rota rota(1);
        std::atomic<bool> holderIn = false;
        std::atomic<bool> smallMayCome = false;
        std::atomic<bool> smallIn = false;
        std::atomic<bool> smallMayLeave = false;
        std::atomic<bool> smallLeft = false;
        std::atomic<bool> holderMayEnd = false;
        std::atomic<bool> lookedWhileSmallIn = false;
        std::atomic<bool> lookedBack = false;
        std::atomic<bool> laterIn = false;
        std::atomic<bool> laterInBeforeHolderDone = false;
        std::atomic<bool> holderDone = false;
        std::thread holder([&] {
            {
                const gateway::Share share(rota);
                gateway::Share::look(false);
                holderIn = true;
                // No look until told.
                while (!holderMayEnd && !(looksWhileLent && smallIn)) {
                }
                const auto lookBegan = std::chrono::steady_clock::now();
                gateway::Share::look(false);
                lookedWhileSmallIn =
                    smallIn && !smallLeft && std::chrono::steady_clock::now() - lookBegan < gateway::Share::PATIENCE;
                lookedBack = true;
                while (!holderMayEnd) {
                }
                gateway::Share::look(false);
                holderDone = true;
            }
        });
        ASSERT_TRUE(soon([&] { return holderIn.load(); }));
        std::thread later([&] {
            const gateway::Rota::Place place(rota, std::numeric_limits<quint64>::max());
            laterInBeforeHolderDone = !holderDone;
            laterIn = true;
        });
        ASSERT_TRUE(soon([&] { return rota.waiting() == 1; }));
        // Many times the holder's piece long.
        std::this_thread::sleep_for(20 * gateway::Share::OVERDUE);
        EXPECT_FALSE(laterIn);
        std::thread small([&] {
            const gateway::Share share(rota);
            smallIn = true;
            while (!smallMayLeave) {
                std::this_thread::yield();
            }
            smallLeft = true;
        });
        const bool smallCameIn = soon([&] { return smallIn.load(); });
        EXPECT_TRUE(smallCameIn);
        // Else the small one comes in once the holder ends.
        holderMayEnd = !smallCameIn;
        if (looksWhileLent) {
            // Its look finds its place taken back: it waits for one again, before the one numbered after it, until the
            // small one leaves or it is owed its place.
            EXPECT_TRUE(soon([&] { return rota.waiting() == 2 || lookedBack; }));
        }
        smallMayLeave = true;
        small.join();
        if (!looksWhileLent) {
            std::this_thread::sleep_for(20 * gateway::Share::OVERDUE);
            EXPECT_FALSE(laterIn);
        }
        holderMayEnd = true;
        holder.join();
        later.join();
        EXPECT_FALSE(lookedWhileSmallIn);
        EXPECT_FALSE(laterInBeforeHolderDone);
        EXPECT_EQ(rota.waiting(), 0U);
    }
}

// A thread that waits for something else gives its place up meanwhile, and takes one again before it goes on.
TEST(GatewayShare, WhatIsAwayHoldsNoPlace) {
    gateway::Rota rota(1);
    std::promise<void> otherIn;
    std::atomic<bool> otherCameInWhileAway = false;
    std::atomic<bool> away = false;
    std::thread waiting([&] {
        const gateway::Share share(rota);
        {
            const gateway::Share::Away meanwhile;
            away = true;
            otherCameInWhileAway = otherIn.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        }
        away = false;
    });
    ASSERT_TRUE(soon([&] { return away.load(); }));
    {
        // A place that cannot be taken back, so that the thread back from its wait goes on waiting for it, however late
        // this one looks.
        const gateway::Rota::Place place(rota, std::numeric_limits<quint64>::max());
        otherIn.set_value();
        EXPECT_TRUE(soon([&] { return rota.waiting() == 1; }));
        EXPECT_TRUE(away);
    }
    waiting.join();
    EXPECT_TRUE(otherCameInWhileAway);
}

}  // namespace
// Holders come in lowest number first, however late each comes to the lock, and a number that never comes holds no one
// up.
TEST(GatewayRota, LetsTheLowestNumberThatWaitsInFirstWhenHoldersComeOutOfOrder) {
    gateway::Rota rota(1);
    std::vector<quint64> numbers;
    for (int count = 0; count < 6; ++count)
        numbers.push_back(rota.take());
    std::mutex mutex;
    std::vector<quint64> admitted;
    std::vector<std::thread> threads;
    const auto comeIn = [&](quint64 number) {
        threads.emplace_back([&, number] {
            const gateway::Rota::Place place(rota, number);
            const std::scoped_lock lock(mutex);
            admitted.push_back(number);
        });
    };
    // The last holds the place; the others come, the later first, each once the one after it waits; the second never
    // comes.
    auto last = std::make_unique<gateway::Rota::Place>(rota, numbers.back());
    for (std::size_t index = numbers.size() - 2; index >= 2; --index) {
        comeIn(numbers[index]);
        EXPECT_TRUE(soon([&] { return rota.waiting() == numbers.size() - 1 - index; }));
    }
    comeIn(numbers[0]);
    EXPECT_TRUE(soon([&] { return rota.waiting() == numbers.size() - 2; }));
    last.reset();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(admitted, std::vector<quint64>({numbers[0], numbers[2], numbers[3], numbers[4]}));
}

// One that waits with patience goes before those that wait without it, whatever their numbers, once it has waited that
// long, and not before; of those that wait with patience, the lowest number goes first all the same.
TEST(GatewayRota, LetsInOneThatWaitsWithPatienceBeforeTheOthersOnceItHasWaitedThatLong) {
    using namespace std::chrono_literals;
    const struct {
        const char* name;
        std::chrono::steady_clock::duration patience;
        bool patientFirst;
    } cases[] = {{"owed its place", 0s, true}, {"not yet", 1h, false}};
    for (const auto& [name, patience, patientFirst] : cases) {
        SCOPED_TRACE(name);
        gateway::Rota rota(1);
        constexpr quint64 LOW = 1, HIGH = 100, HIGHER = 200;
        std::mutex mutex;
        std::vector<quint64> admitted;
        std::vector<std::thread> threads;
        const auto comeIn = [&](quint64 number, std::optional<std::chrono::steady_clock::duration> withPatience) {
            threads.emplace_back([&, number, withPatience] {
                rota.lock(number, withPatience);
                {
                    const std::scoped_lock lock(mutex);
                    admitted.push_back(number);
                }
                rota.unlock();
            });
        };
        rota.lock(0);
        comeIn(HIGHER, patience);
        ASSERT_TRUE(soon([&] { return rota.waiting() == 1; }));
        comeIn(HIGH, patience);
        ASSERT_TRUE(soon([&] { return rota.waiting() == 2; }));
        comeIn(LOW, std::nullopt);
        ASSERT_TRUE(soon([&] { return rota.waiting() == 3; }));
        EXPECT_EQ(rota.waitsBefore(0), patientFirst);
        EXPECT_FALSE(rota.waitsBefore(0, true));
        rota.unlock();
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(admitted,
                  patientFirst ? std::vector<quint64>({HIGH, HIGHER, LOW}) : std::vector<quint64>({LOW, HIGH, HIGHER}));
    }
}

}  // namespace tidewheel
