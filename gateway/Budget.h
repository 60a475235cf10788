#pragma once

// The memory that the requests may hold together, and the order in which they may take it once it runs short. Work is
// let in while there is room for it, and work let in is let finish: past the limit, a request waits at its check for
// room rather than being refused at once. Should the oldest request at work find no room, the youngest of those that
// wait give up theirs to it, told to come back later: they have changed nothing, and it goes on as soon as what they
// held is freed, so that one request always finishes. A request that waits too long is told to come back; one that
// could never be answered at this budget, even with nothing else held, is refused for good. Each connection's requests
// count against it through an account of the blocks they hold, which the heap tells (see Heap.h).

#include "core/core/Meter.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tidewheel::gateway {

class Account;

// What a check lets come: work, or room kept for an answer, which is waited for in the order that the requests came.
enum class Room { ForWork, ForAnswer };

// Thrown by a check that finds no room: the request is refused, whole, and is asked to come again later, unless it
// holds more than the whole budget, when it never could be answered.
class OverBudget : public std::exception {
public:
    explicit OverBudget(bool everFits) : _everFits(everFits) {}

    const char* what() const noexcept override { return "The gateway has no memory to spare for this request."; }
    bool everFits() const { return _everFits; }

private:
    bool _everFits;
};

class Budget {
public:
    // A request that holds less than this never waits: even the most connections that the gateway keeps hold little
    // so, and a client's small calls are answered throughout a burst of large ones.
    static constexpr qint64 FREE = 64 << 10;
    // What the process comes to hold of its own as it answers its first requests, and keeps: the first threads'
    // stacks, the database's cache, what the libraries make once. Some 2 MiB.
    static constexpr qint64 WARMED = 4 << 20;

    // `changed` is called, on whichever thread allocates, when the requests cross the limit or the limit and its
    // slack, either way, or when the oldest request at work finds no room, and then not again until `acknowledge`; it
    // must neither allocate nor block.
    Budget(qint64 limit, std::function<void()> changed) : _limit(limit), _changed(std::move(changed)) {}
    Budget(const Budget&) = delete;

    qint64 limit() const { return _limit; }
    // How far past the limit the oldest request at work may take the requests, and in turn any request, before it
    // waits or is refused, and the reception refuses the bodies coming.
    qint64 slack() const { return _limit / 16; }
    // All that is held: the requests' blocks, and what the process holds besides them.
    qint64 held() const { return _held.load(std::memory_order_relaxed); }
    qint64 blocks() const { return held() - besides(); }
    // What the process holds in memory beyond what it held as it started, what it comes to hold of its own as it warms
    // up, and the requests' blocks: what the allocator keeps free between them, the stacks of the threads that answer
    // them, the database's cache. It is counted as held, so that the bodies let in and the requests at work keep the
    // process, not only its live blocks, within the budget.
    qint64 besides() const { return _besides.load(std::memory_order_relaxed); }
    // Told now and then by the thread that reads the connections: what the process is resident in beyond its start.
    void setResident(qint64 bytes) {
        const qint64 besides = std::max<qint64>(bytes - WARMED - blocks(), 0);
        const qint64 change = besides - _besides.exchange(besides, std::memory_order_relaxed);
        _held.fetch_add(change, std::memory_order_relaxed);
        if (change < 0)
            wake();
    }
    // The line that the oldest request at work, and a check that may not wait, may take all that is held to: the limit
    // and its slack, over what the process holds besides the blocks too, so that however many requests take their
    // turn at being the oldest, the process stays within it. Memory free in the heap, which the oldest could reuse, is
    // given back to the system while it waits for it.
    qint64 lastLine() const { return _limit + slack(); }
    bool isSpent() const { return held() > _limit; }
    bool isPastSlack() const { return held() > _limit + slack(); }

    // Whether a large body waits at the door for room, behind which any large body that comes waits too. Only the
    // thread that reads the connections reads and sets it.
    bool largeBodyWaits() const { return _largeBodyWaits; }
    void setLargeBodyWaits(bool waits) { _largeBodyWaits = waits; }

    // Told by the accounts.
    void add(qint64 bytes) {
        const qint64 before = _held.fetch_add(bytes, std::memory_order_relaxed);
        const qint64 after = before + bytes;
        if (after > _highest.load(std::memory_order_relaxed))
            _highest.store(after, std::memory_order_relaxed);
        const qint64 hard = lastLine();
        if ((before > _limit) != (after > _limit) || (before > hard) != (after > hard))
            tell();
    }

    void acknowledge() { _told.store(false, std::memory_order_relaxed); }
    // While the oldest request at work waits for room, what is freed is its: no other request may take it, and what
    // the heap holds free is given back to the system at once.
    bool isKeptForTheOldest() const { return _oldestWaits.load(std::memory_order_relaxed); }
    // Wakes the requests that wait, once memory has been freed.
    void wake() { _room.notify_all(); }

    // Counts the bytes at once if they fit under the line with all that is held: of requests checked at the same
    // moment, only as many as there is room for may go on.
    bool take(qint64 bytes, qint64 line) {
        qint64 held = _held.load(std::memory_order_relaxed);
        do {
            if (held + bytes > line)
                return false;
        } while (!_held.compare_exchange_weak(held, held + bytes, std::memory_order_relaxed));
        return true;
    }

    // The most held since the last call, after which it starts again from what is held now.
    qint64 takeHighest() { return _highest.exchange(held(), std::memory_order_relaxed); }

    // Called by a check that found no room below its line: returns once there is, with `coming` counted, or throws
    // OverBudget.
    void await(Account& account, qint64 coming, Room room);

    // The line that room for the request's answer may take all that is held to, in place of `line`: the room that the
    // requests before it in line wait for is kept from it, so that answers that need less do not take it first, again
    // and again.
    qint64 lineFor(const Account& account, qint64 line);

    // Puts the request at work in its family's place in line for room for answers. The families take turns: a
    // family's place is where its first request came, and once one of its requests is given room for an answer it
    // goes behind all that have come; but while its requests are told to come back it keeps its place, so that a
    // family that has waited is not sent behind those that came after it, and however many requests one family sends
    // at once, another's waits for one of each family at most. A request of no family has a place of its own, where
    // it came.
    void belongTo(Account& account, const QString& family);

    // Keeps the order in which requests came to work, from their start to the moment that their answer is made.
    class AtWork {
    public:
        explicit AtWork(Account& account);
        AtWork(const AtWork&) = delete;
        ~AtWork();

    private:
        Account& _account;
    };

    // While it lives, checks on this thread do not wait: in turn, a request that waited would hold up every other.
    class NoWaiting {
    public:
        NoWaiting();
        NoWaiting(const NoWaiting&) = delete;
        ~NoWaiting();

    private:
        const bool _previous;
    };

private:
    friend class Account;

    void tell() {
        if (_changed && !_told.exchange(true, std::memory_order_relaxed))
            _changed();
    }
    void begin(Account& account);
    void end(Account& account);

    // A family's place in line for room for answers, the number of a request's coming, and how many of its requests
    // are at work. Once one of them is told to come back it is owed its place, and is kept while none is at work.
    struct Family {
        QString name;
        quint64 place = 0;
        int atWork = 0;
        std::optional<std::chrono::steady_clock::time_point> owedSince;
    };

    // Under the lock: the request's place in line, and what the requests before it in line wait for.
    static std::pair<quint64, quint64> placeOf(const Account& account);
    qint64 aheadOf(const Account& account) const;
    // Once the request has been given room for its answer, its family goes to the back of the line; once it has been
    // told to come back, its family keeps its place.
    void served(Account& account);
    void owe(Account& account);
    void forgetFamilies();
    // Tells the youngest of the requests that wait to give up their room, until what is left fits the oldest's.
    void makeRoomFor(qint64 wanted);

    const qint64 _limit;
    const std::function<void()> _changed;
    std::atomic<qint64> _held = 0;
    std::atomic<qint64> _besides = 0;
    std::atomic<qint64> _highest = 0;
    std::atomic<bool> _told = false;
    std::atomic<bool> _oldestWaits = false;
    bool _largeBodyWaits = false;

    std::mutex _mutex;
    std::condition_variable _room;
    // The requests at work, oldest first, linked through their accounts.
    Account* _oldest = nullptr;
    Account* _youngest = nullptr;
    // What the requests told to give up their room still hold.
    qint64 _leaving = 0;
    // The numbers of the requests in the order they came to work.
    quint64 _arrivals = 0;
    // The requests that wait for room for an answer, as they came to wait.
    std::vector<Account*> _line;
    std::unordered_map<QString, Family> _families;
    std::size_t _forgetAt = 64;
};

// What one connection's requests hold: the blocks allocated while a thread charges it, less those freed meanwhile.
// A block freed under another account, or none, stays counted here until the account ends. As a meter, it lets its
// request take more while the budget has room, and otherwise waits for room or ends the work. The room that a check
// lets come is kept in the budget until the allocations that it was kept for use it, so that requests checked at the
// same moment cannot all take the same room. One thread at a time charges an account.
class Account final : public Meter {
public:
    explicit Account(Budget& budget) : _budget(budget) {}
    Account(const Account&) = delete;
    ~Account() { _budget.add(-counted() - _kept); }

    qint64 held() const { return _held.load(std::memory_order_relaxed); }
    // The most it held since the last call.
    qint64 takePeak() { return _peak.exchange(held(), std::memory_order_relaxed); }
    Budget& budget() const { return _budget; }

    using Meter::check;
    // What comes is first taken from the room kept for the request's answer, which is kept for such work: only the rest
    // is asked of the budget. Throws OverBudget.
    void check(qint64 coming) override;
    qint64 most() const override { return _budget.limit(); }
    // Keeps room for a body that is about to come, when the budget has it.
    bool makeRoom(qint64 coming);
    // Room kept for an answer that is to be made whatever the budget, beyond what the request holds: it stays counted,
    // whatever checks come meanwhile, until the request ends, and what the request holds within it is counted in it, so
    // that the copies that it makes and frees on the way to its answer do not use it up. Throws OverBudget.
    void keep(qint64 coming) override;
    // As each request ends: room kept and not used is given back.
    void giveBackRoom() {
        giveBackChecked();
        if (_forAnswers > 0) {
            const qint64 unused = roomForAnswers();
            _forAnswers = 0;
            _budget.add(-unused);
        }
    }

    // Told by the allocator. Only what takes the request past the room kept for its answers is counted anew, taken
    // first from the room that its last check kept.
    void add(qint64 bytes) {
        const qint64 before = _held.fetch_add(bytes, std::memory_order_relaxed);
        const qint64 now = before + bytes;
        if (now > _peak.load(std::memory_order_relaxed))
            _peak.store(now, std::memory_order_relaxed);
        const qint64 beyond = std::max(now, _forAnswers) - std::max(before, _forAnswers);
        const qint64 used = std::clamp(beyond, qint64(0), _kept);
        _kept -= used;
        _budget.add(beyond - used);
    }

private:
    friend class Budget;

    // Lets `coming` come, as a check does, asking the budget for `wanted` of it.
    void admit(qint64 coming, qint64 wanted, Room room);

    // What the budget counts of the request besides the room its last check kept: its blocks, or the room kept for its
    // answers while they hold less.
    qint64 counted() const { return std::max(held(), _forAnswers); }
    // The room kept for its answers that its blocks do not fill.
    qint64 roomForAnswers() const { return std::max<qint64>(_forAnswers - held(), 0); }

    // Room that the last check kept and its allocations have not used.
    void giveBackChecked() {
        if (_kept > 0)
            _budget.add(-std::exchange(_kept, 0));
    }

    // Whether the check lets the request go on now, with `coming` counted.
    bool mayTake(qint64 coming, qint64 line) {
        if (_budget.isKeptForTheOldest() || (coming == 0 ? _budget.held() > line : !_budget.take(coming, line)))
            return false;
        _kept = coming;
        return true;
    }

    Budget& _budget;
    std::atomic<qint64> _held = 0;
    std::atomic<qint64> _peak = 0;
    // Counted in the budget already. The room kept for answers is what the request is counted for at least.
    qint64 _kept = 0;
    qint64 _forAnswers = 0;

    // Kept by the budget, under its lock, while the request is at work.
    Account* _older = nullptr;
    Account* _younger = nullptr;
    bool _atWork = false;
    bool _waiting = false;
    // Its number in the order that the requests came to work; none, and so never kept from room, while none is.
    quint64 _arrival = 0;
    Budget::Family* _family = nullptr;
    // While it waits in line for room for its answer: that room.
    qint64 _wants = 0;
    std::atomic<bool> _isOldest = false;
    // Told to give up its room; what it held then.
    std::atomic<bool> _leaves = false;
    qint64 _leavingWith = 0;
};

}  // namespace tidewheel::gateway
