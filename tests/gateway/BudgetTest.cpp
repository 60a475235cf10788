#include "gateway/Gateway.h"
#include "gateway/Heap.h"
#include "gateway/Share.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tidewheel::gateway {
namespace {

constexpr qint64 MIB = 1 << 20;

// A request of its own thread: what it holds, made and freed under its account, and whether its last check let it go
// on, waited, or refused it.
class Request {
public:
    explicit Request(Budget& budget) : account(budget) {}

    void hold(qint64 bytes) {
        const Charging charging(&account);
        text.assign(std::size_t(bytes), 'x');
    }

    void drop() {
        const Charging charging(&account);
        text = {};
        text.shrink_to_fit();
    }

    // The outcome of a check, on a thread of its own: none while it waits.
    std::future<bool> checked(qint64 coming = 0) {
        return std::async(std::launch::async, [this, coming] {
            try {
                account.check(coming);
                return true;
            } catch (const OverBudget& refused) {
                everFits = refused.everFits();
                return false;
            }
        });
    }

    // The same for room kept for an answer.
    std::future<bool> kept(qint64 coming) {
        return std::async(std::launch::async, [this, coming] {
            try {
                account.keep(coming);
                return true;
            } catch (const OverBudget&) {
                return false;
            }
        });
    }

    Account account;
    std::string text;
    bool everFits = true;
};

// A request at work, of a family.
struct OfFamily : Request {
    OfFamily(Budget& budget, const char* family) : Request(budget), atWork(account) {
        budget.belongTo(account, family);
    }

    const Budget::AtWork atWork;
};

bool waits(std::future<bool>& outcome) {
    return outcome.wait_for(std::chrono::milliseconds(200)) == std::future_status::timeout;
}

// Past the limit a request waits for room rather than being refused, and the oldest at work is given the room of the
// youngest that wait, told to come back, as far as it needs and no further. What could never fit, even alone, is
// refused for good.
TEST(Budget, PastTheLimitTheYoungestThatWaitMakeRoomForTheOldest) {
    Budget budget(16 * MIB, nullptr);
    Request oldest(budget);
    Request older(budget);
    Request youngest(budget);
    std::vector<std::unique_ptr<Budget::AtWork>> atWork;
    for (Request* request : {&oldest, &older, &youngest}) {
        atWork.push_back(std::make_unique<Budget::AtWork>(request->account));
        request->hold(5 * MIB);
    }
    auto olderWaits = older.checked(3 * MIB);
    auto youngestWaits = youngest.checked(2 * MIB);
    ASSERT_TRUE(waits(olderWaits));
    ASSERT_TRUE(waits(youngestWaits));

    auto oldestWaits = oldest.checked(4 * MIB);
    EXPECT_FALSE(youngestWaits.get());
    EXPECT_TRUE(youngest.everFits);
    // Until what the youngest holds is freed.
    EXPECT_TRUE(waits(oldestWaits));
    youngest.drop();
    atWork.pop_back();
    EXPECT_TRUE(oldestWaits.get());
    EXPECT_TRUE(waits(olderWaits));

    // Once the oldest has finished, the next goes on.
    oldest.drop();
    oldest.account.giveBackRoom();
    atWork.front().reset();
    EXPECT_TRUE(olderWaits.get());

    Request tooLarge(budget);
    tooLarge.hold(2 * MIB);
    EXPECT_FALSE(tooLarge.checked(15 * MIB).get());
    EXPECT_FALSE(tooLarge.everFits);
    tooLarge.drop();
    older.drop();
}

// A request that waits for room gives up its place at the processor meanwhile: else those that wait would hold every
// place, and the oldest, for which they make room, could not go on.
TEST(Budget, ARequestThatWaitsForRoomHoldsNoPlaceAtTheProcessor) {
    Budget budget(16 * MIB, nullptr);
    Request oldest(budget);
    Request younger(budget);
    const Budget::AtWork oldestAtWork(oldest.account);
    const Budget::AtWork youngerAtWork(younger.account);
    oldest.hold(10 * MIB);
    Rota places(1);
    auto youngerWaits = std::async(std::launch::async, [&] {
        const Share share(places);
        younger.account.check(8 * MIB);
    });
    ASSERT_EQ(youngerWaits.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    auto other = std::async(std::launch::async, [&] { const Share share(places); });
    EXPECT_EQ(other.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    oldest.drop();
    youngerWaits.get();
    other.get();
}

// Two requests at work in a budget of 16 MiB, the oldest and a younger one, and one more that is not at work yet.
class RequestsAtWork : public testing::Test {
protected:
    // How often the reception has been told to look at the budget.
    std::atomic<int> told = 0;
    Budget budget{16 * MIB, [this] { ++told; }};
    Request oldest{budget};
    Request younger{budget};
    Request newcomer{budget};
    std::unique_ptr<Budget::AtWork> oldestAtWork = std::make_unique<Budget::AtWork>(oldest.account);
    std::unique_ptr<Budget::AtWork> youngerAtWork = std::make_unique<Budget::AtWork>(younger.account);
};

// While the oldest waits for room, what is freed is its: a newcomer for which there would be room waits behind it.
TEST_F(RequestsAtWork, WhileTheOldestWaitsNoOtherTakesTheRoomFreed) {
    oldest.hold(5 * MIB);
    younger.hold(5 * MIB);
    auto youngerWaits = younger.checked(8 * MIB);
    ASSERT_TRUE(waits(youngerWaits));
    auto oldestWaits = oldest.checked(9 * MIB);
    EXPECT_FALSE(youngerWaits.get());
    ASSERT_TRUE(waits(oldestWaits));

    newcomer.hold(MIB / 4);
    auto newcomerWaits = newcomer.checked(MIB);
    EXPECT_TRUE(waits(newcomerWaits));
    younger.drop();
    youngerAtWork.reset();
    EXPECT_TRUE(oldestWaits.get());
    EXPECT_TRUE(newcomerWaits.get());
    oldest.drop();
    newcomer.drop();
}

// Room for answers is kept in the order that the requests came: while one waits for room for its answer, one that came
// after it and needs less waits behind it, rather than taking the room that is freed a little at a time before it, and
// goes on beside it once there is room for both.
TEST_F(RequestsAtWork, RoomForAnswersIsKeptInTheOrderThatTheRequestsCame) {
    oldest.hold(12 * MIB);
    auto youngerWaits = younger.kept(6 * MIB);
    ASSERT_TRUE(waits(youngerWaits));
    const Budget::AtWork newcomerAtWork(newcomer.account);
    auto newcomerWaits = newcomer.kept(2 * MIB);
    EXPECT_TRUE(waits(newcomerWaits)) << "a request that came later took the room first";
    // A check of work that keeps no room is not held back.
    Request reader(budget);
    const Budget::AtWork readerAtWork(reader.account);
    EXPECT_TRUE(reader.checked(MIB).get());
    reader.account.giveBackRoom();

    // Nor is one that waits for room for its answer, holding little, told to make room for the oldest: it would free
    // nothing, and lose its place in line.
    Request other(budget);
    const Budget::AtWork otherAtWork(other.account);
    other.hold(4 * MIB);
    auto oldestWaits = oldest.checked(2 * MIB);
    ASSERT_TRUE(waits(oldestWaits));
    EXPECT_TRUE(waits(newcomerWaits));
    EXPECT_TRUE(waits(youngerWaits));
    other.drop();
    EXPECT_TRUE(oldestWaits.get());
    oldest.account.giveBackRoom();
    oldest.drop();
    oldest.hold(7 * MIB);
    EXPECT_TRUE(youngerWaits.get());
    EXPECT_TRUE(newcomerWaits.get());
    oldest.drop();
    younger.account.giveBackRoom();
    newcomer.account.giveBackRoom();
}

// The room kept for an answer is what the request is counted for at least until it ends: the copies that it makes and
// frees on the way to its answer do not use it up, and its checks within it go on in turn whatever others have taken
// the budget to meanwhile, since it was given that room in its turn in line.
TEST(Budget, TheRoomKeptForAnAnswerIsWhatTheRequestIsCountedForAtLeast) {
    Budget budget(16 * MIB, nullptr);
    Request answer(budget);
    const Budget::AtWork atWork(answer.account);
    answer.account.keep(8 * MIB);
    EXPECT_EQ(budget.held(), 8 * MIB);
    answer.hold(4 * MIB);
    answer.drop();
    EXPECT_EQ(budget.held(), 8 * MIB) << "a copy made and freed used the room up";

    Request other(budget);
    other.hold(12 * MIB);
    {
        const Budget::NoWaiting inTurn;
        EXPECT_NO_THROW(answer.account.check(6 * MIB));
        EXPECT_NO_THROW(answer.account.check());
        EXPECT_THROW(answer.account.check(9 * MIB), OverBudget);
    }
    // Blocks so large are mapped whole pages at a time.
    const auto about = [&](qint64 bytes) { return std::abs(budget.held() - bytes) < MIB / 8; };
    answer.hold(6 * MIB);
    EXPECT_TRUE(about(20 * MIB)) << budget.held();
    answer.drop();
    answer.hold(9 * MIB);
    EXPECT_TRUE(about(21 * MIB)) << budget.held();
    answer.account.giveBackRoom();
    EXPECT_TRUE(about(21 * MIB)) << budget.held();
    answer.drop();
    other.drop();
    EXPECT_EQ(budget.held(), 0);
}

// Room for answers goes to the families in turn: once one of a family's requests is given room, the family goes behind
// the others that wait, however many of its requests came before theirs; and a family whose request is told to come
// back keeps its place, so that its next request goes before those that came meanwhile.
TEST(Budget, RoomForAnswersGoesToTheFamiliesInTurnAndOneToldToComeBackKeepsItsPlace) {
    Budget budget(16 * MIB, nullptr);
    Request oldest(budget);
    const Budget::AtWork oldestAtWork(oldest.account);
    oldest.hold(8 * MIB);
    // Each frees room for one answer of 3 MiB.
    std::vector<std::unique_ptr<Request>> fillers;
    for (int filler = 0; filler < 2; ++filler)
        fillers.emplace_back(std::make_unique<Request>(budget))->hold(3 * MIB);
    std::vector<std::unique_ptr<OfFamily>> requests;
    const auto of = [&](const char* family) -> Request& {
        return *requests.emplace_back(std::make_unique<OfFamily>(budget, family));
    };

    // A request of the family waiting in line for room for an answer.
    struct InLine {
        Request& request;
        std::future<bool> kept;
    };
    const auto inLine = [&](const char* family, qint64 answer) {
        Request& request = of(family);
        InLine waiting{request, request.kept(answer)};
        EXPECT_TRUE(waits(waiting.kept));
        return waiting;
    };

    InLine first = inLine("a", 3 * MIB);
    InLine second = inLine("a", 3 * MIB);
    InLine other = inLine("b", 3 * MIB);
    fillers[0]->drop();
    EXPECT_TRUE(first.kept.get());
    EXPECT_TRUE(waits(second.kept));
    fillers[1]->drop();
    EXPECT_TRUE(other.kept.get()) << "a family given room went before one that had waited";
    EXPECT_TRUE(waits(second.kept));
    first.request.account.giveBackRoom();
    EXPECT_TRUE(second.kept.get());
    other.request.account.giveBackRoom();
    second.request.account.giveBackRoom();

    // Told to make room for the oldest, a request that holds room while it waits leaves, and its family keeps its
    // place.
    fillers[0]->hold(3 * MIB);
    fillers[1]->hold(3 * MIB);
    Request& leaving = of("c");
    leaving.hold(2 * MIB);
    auto leaves = leaving.kept(6 * MIB);
    ASSERT_TRUE(waits(leaves));
    auto oldestWaits = oldest.checked(2 * MIB);
    EXPECT_FALSE(leaves.get());
    leaving.drop();
    // It ends, as a request told to come back does, and leaves the line with it.
    requests.pop_back();
    EXPECT_TRUE(oldestWaits.get());
    InLine newcomer = inLine("d", 3 * MIB);
    InLine back = inLine("c", 3 * MIB);
    oldest.account.giveBackRoom();
    fillers[0]->drop();
    EXPECT_TRUE(back.kept.get()) << "a family told to come back went behind one that came meanwhile";
    EXPECT_TRUE(waits(newcomer.kept));
    fillers[1]->drop();
    EXPECT_TRUE(newcomer.kept.get());
    back.request.account.giveBackRoom();
    newcomer.request.account.giveBackRoom();
    oldest.drop();
}

// Whether a request that comes to work and asks in turn, where it cannot wait, for room for an answer is refused it.
bool refusedInTurn(Budget& budget, qint64 answer) {
    Request inTurn(budget);
    const Budget::AtWork atWork(inTurn.account);
    const Budget::NoWaiting noWaiting;
    try {
        inTurn.account.keep(answer);
        return false;
    } catch (const OverBudget&) {
        return true;
    }
}

// In line for room for its answer, the oldest at work waits for its family's turn as the others do, and a request in
// turn, which cannot wait, takes no room that one before it in line waits for: it is told to wait for it out of turn.
TEST(Budget, TheOldestAndARequestInTurnWaitForTheirTurnInLineForRoomForAnswers) {
    Budget budget(16 * MIB, nullptr);
    Request large(budget);
    Request medium(budget);
    Request small(budget);
    // Half a MiB off every line, whatever the pages that the blocks are mapped in round them to.
    large.hold(9 * MIB + MIB / 2);
    medium.hold(3 * MIB);
    small.hold(MIB + MIB / 2);
    OfFamily oldest(budget, "o");
    OfFamily first(budget, "f");
    // Given room once, the oldest's family goes behind the other's.
    oldest.account.keep(MIB);
    auto firstWaits = first.kept(3 * MIB);
    ASSERT_TRUE(waits(firstWaits));
    auto oldestWaits = oldest.kept(3 * MIB);
    ASSERT_TRUE(waits(oldestWaits));

    // Room that the oldest could take as far as the slack, but that is not enough for the one before it.
    small.drop();
    EXPECT_TRUE(waits(oldestWaits)) << "the oldest took the room of one before it in line";
    EXPECT_TRUE(refusedInTurn(budget, 2 * MIB)) << "a request in turn took the room of one in line";
    medium.drop();
    EXPECT_TRUE(firstWaits.get());
    EXPECT_TRUE(oldestWaits.get());
    first.account.giveBackRoom();
    oldest.account.giveBackRoom();
    large.drop();
}

// Every request in line has the room that it waits for kept from those after it, not only the first: else a request in
// turn, which goes as far as the slack, took what the second waits for while the first waited for more.
TEST(Budget, EveryRequestInLineHasItsRoomKeptFromThoseAfterIt) {
    Budget budget(16 * MIB, nullptr);
    Request holder(budget);
    holder.hold(13 * MIB + MIB / 4);
    // The oldest at work, which goes as far as the slack itself.
    Request oldest(budget);
    const Budget::AtWork oldestAtWork(oldest.account);
    OfFamily first(budget, "a");
    OfFamily second(budget, "b");
    auto firstWaits = first.kept(3 * MIB);
    ASSERT_TRUE(waits(firstWaits));
    auto secondWaits = second.kept(3 * MIB);
    ASSERT_TRUE(waits(secondWaits));
    EXPECT_TRUE(refusedInTurn(budget, MIB / 2)) << "a request in turn took the room of the second in line";
    holder.drop();
    EXPECT_TRUE(firstWaits.get());
    EXPECT_TRUE(secondWaits.get());
    first.account.giveBackRoom();
    second.account.giveBackRoom();
}

// What the process is resident in beyond its start, what it warms up to and the requests' blocks, memory free in the
// heap above all, is counted as held by every check: bodies are held back at the door, the other requests wait, and the
// oldest at work and a check in turn go no further than the limit and its slack over it, so that however many requests
// take their turn at being the oldest, the process stays within the budget. The oldest that finds no room tells the
// reception, which gives what is free back to the system, and goes on once that is measured.
TEST_F(RequestsAtWork, WhatTheProcessHoldsBesidesTheRequestsCountsAgainstEveryCheck) {
    oldest.hold(2 * MIB);
    const qint64 blocks = budget.held();
    budget.setResident(Budget::WARMED + MIB);
    EXPECT_EQ(budget.held(), blocks);
    EXPECT_TRUE(newcomer.account.makeRoom(MIB));
    newcomer.account.giveBackRoom();

    const qint64 heapFree = 13 * MIB;
    budget.setResident(Budget::WARMED + blocks + heapFree);
    EXPECT_EQ(budget.held(), blocks + heapFree);
    EXPECT_FALSE(newcomer.account.makeRoom(MIB));
    auto youngerWaits = younger.checked(2 * MIB);
    EXPECT_TRUE(waits(youngerWaits));
    // Measured again, once the heap has given back what was free.
    budget.setResident(Budget::WARMED + MIB);
    EXPECT_TRUE(youngerWaits.get());
    younger.account.giveBackRoom();

    budget.setResident(Budget::WARMED + blocks + heapFree);
    Request inTurn(budget);
    {
        const Budget::NoWaiting noWaiting;
        EXPECT_THROW(inTurn.account.check(heapFree), OverBudget);
        EXPECT_NO_THROW(inTurn.account.check(MIB));
        inTurn.account.giveBackRoom();
    }

    budget.acknowledge();
    told = 0;
    auto oldestWaits = oldest.checked(heapFree);
    EXPECT_TRUE(waits(oldestWaits));
    EXPECT_GE(told.load(), 1);
    budget.setResident(Budget::WARMED + MIB);
    EXPECT_TRUE(oldestWaits.get());
    oldest.account.giveBackRoom();
    oldest.drop();
    EXPECT_EQ(budget.held(), 0);
}

// Once the oldest request has made its answer, the next at work is the oldest, and may go past the limit, into the
// slack, while the answer before it, still being written, holds what it holds.
TEST_F(RequestsAtWork, OnceTheOldestHasMadeItsAnswerTheNextIsTheOldest) {
    oldest.hold(4 * MIB);
    younger.hold(5 * MIB);
    const Budget::AtWork newcomerAtWork(newcomer.account);
    newcomer.hold(6 * MIB + MIB / 2);
    auto youngerWaits = younger.checked(MIB);
    ASSERT_TRUE(waits(youngerWaits));
    // Its answer made, the oldest leaves the order, though it holds its answer until that is written.
    oldestAtWork.reset();
    EXPECT_TRUE(youngerWaits.get());
    younger.account.giveBackRoom();
    oldest.drop();
    younger.drop();
    newcomer.drop();
}

// In turn a check never waits, since every other request's turn would wait with it: it lets the request go on to the
// limit and its slack, and refuses it beyond.
TEST(Budget, InTurnACheckRefusesRatherThanWaits) {
    Budget budget(16 * MIB, nullptr);
    Request holder(budget);
    Request request(budget);
    holder.hold(14 * MIB);
    request.hold(MIB / 2);
    const auto inTurn = [&](qint64 coming) {
        const Budget::NoWaiting noWaiting;
        request.account.check(coming);
    };
    EXPECT_NO_THROW(inTurn(2 * MIB));
    EXPECT_THROW(inTurn(3 * MIB), OverBudget);

    // A piece run in turn is refused rather than held, whichever thread runs it.
    Turns turns([](bool) {});
    auto refused = std::async(std::launch::async, [&] {
        const Charging charging(&request.account);
        turns.run([&] {
            request.account.check(3 * MIB);
            return 0;
        });
    });
    ASSERT_EQ(refused.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    EXPECT_THROW(refused.get(), OverBudget);
    holder.drop();
    request.drop();
}

// Of requests checked at the same moment, only as many go on as there is room for; the room that a check kept and its
// request did not use goes back at the next check, not left counted for good; room kept for an answer stays until it is
// used or the request ends.
TEST(Budget, RoomIsTakenByOneCheckAtATimeAndGivenBackWhenUnused) {
    constexpr qint64 LIMIT = 64 * MIB;
    Budget budget(LIMIT, nullptr);
    constexpr int THREADS = 8;
    const int fit = int((LIMIT + budget.slack()) / (10 * MIB));
    std::atomic<int> mostAtOnce = 0;
    std::atomic<int> goneOn = 0;
    std::barrier checked(THREADS, [&]() noexcept { mostAtOnce = std::max(mostAtOnce.load(), goneOn.exchange(0)); });
    std::vector<std::thread> threads;
    for (int index = 0; index < THREADS; ++index) {
        threads.emplace_back([&] {
            Account account(budget);
            const Budget::NoWaiting noWaiting;
            for (int round = 0; round < 2000; ++round) {
                try {
                    account.check(10 * MIB);
                    ++goneOn;
                } catch (const OverBudget&) {
                }
                checked.arrive_and_wait();
                account.giveBackRoom();
                checked.arrive_and_wait();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mostAtOnce.load(), fit);
    EXPECT_EQ(budget.held(), 0);

    Account account(budget);
    account.check(40 * MIB);
    account.check(8 * MIB);
    EXPECT_EQ(budget.held(), 8 * MIB);
    account.check();
    EXPECT_EQ(budget.held(), 0);

    // Room kept for an answer stays kept through the checks that come after it, until the allocations use it.
    account.keep(20 * MIB);
    account.check(8 * MIB);
    account.check();
    EXPECT_EQ(budget.held(), 20 * MIB);
    account.add(5 * MIB);
    EXPECT_EQ(budget.held(), 20 * MIB);
    account.giveBackRoom();
    EXPECT_EQ(budget.held(), 5 * MIB);
    account.add(-5 * MIB);
}

// The reception is told each time the requests cross the limit, or the limit and its slack, either way, and again only
// once it has looked.
TEST(Budget, EveryCrossingOfItsLinesIsTold) {
    int told = 0;
    Budget budget(16 * MIB, [&] { ++told; });
    budget.add(15 * MIB);
    EXPECT_EQ(told, 0);
    budget.add(2 * MIB);
    EXPECT_EQ(told, 1);
    budget.acknowledge();
    budget.add(budget.slack());
    EXPECT_EQ(told, 2);
    budget.add(-budget.slack());
    EXPECT_EQ(told, 2);
    budget.acknowledge();
    budget.add(-2 * MIB);
    EXPECT_EQ(told, 3);
    budget.add(-15 * MIB);
}

}  // namespace
}  // namespace tidewheel::gateway
