#pragma once

// What the requests hold on the heap, measured rather than estimated. Every block that the process allocates or frees
// is told to the account that its thread charges at the time, whichever library makes it: the values read from a
// body, the stored data read back, the answers written, the HTTP library's copies. Accounts count against one budget,
// and the work of a request stops at its next check once the budget is spent.

#include "core/core/Meter.h"

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <utility>

namespace tidewheel::gateway {

// Thrown by a check that finds the budget spent: the request is refused, whole, and is asked to come again later,
// unless it holds more than the whole budget, or nearly all of it, when it never could be answered.
class OverBudget : public std::exception {
public:
    explicit OverBudget(bool everFits) : _everFits(everFits) {}

    const char* what() const noexcept override { return "The gateway has no memory to spare for this request."; }
    bool everFits() const { return _everFits; }

private:
    bool _everFits;
};

// The bytes that all accounts hold, against one limit. `passed` is called, on whichever thread allocates, each time
// the accounts go past the limit; it must neither allocate nor block.
class Budget {
public:
    Budget(qint64 limit, std::function<void()> passed) : _limit(limit), _passed(std::move(passed)) {}
    Budget(const Budget&) = delete;

    qint64 limit() const { return _limit; }
    qint64 held() const { return _held.load(std::memory_order_relaxed); }
    bool isSpent() const { return held() > _limit; }

    void add(qint64 bytes) {
        const qint64 before = _held.fetch_add(bytes, std::memory_order_relaxed);
        if (before <= _limit && before + bytes > _limit && _passed)
            _passed();
    }

    // Counts the bytes at once if they fit under the limit with all that is held: of requests checked at the same
    // moment, only as many as there is room for may go on.
    bool take(qint64 bytes) {
        qint64 held = _held.load(std::memory_order_relaxed);
        do {
            if (held + bytes > _limit)
                return false;
        } while (!_held.compare_exchange_weak(held, held + bytes, std::memory_order_relaxed));
        return true;
    }

private:
    const qint64 _limit;
    const std::function<void()> _passed;
    std::atomic<qint64> _held = 0;
};

// What one connection's requests hold: the blocks allocated while a thread charges it, less those freed meanwhile.
// A block freed under another account, or none, stays counted here until the account ends. As a meter, it ends the
// work of a request that holds a share of the budget worth taking back once the budget is spent; smaller requests go
// on, so that a client's small calls are answered throughout a burst of large ones. The room that a check lets come
// is kept in the budget until the allocations that it was kept for use it, so that requests checked at the same
// moment cannot all take the same room. One thread at a time charges an account.
class Account final : public Meter {
public:
    // Less than this is never refused for want of memory.
    static constexpr qint64 SMALL = 1 << 20;

    explicit Account(Budget& budget) : _budget(budget) {}
    Account(const Account&) = delete;
    ~Account() { _budget.add(-held() - _kept); }

    qint64 held() const { return _held.load(std::memory_order_relaxed); }
    // The most it held since the last call, which is made as each request ends; room kept and not used is given back.
    qint64 takePeak() {
        giveBackRoom();
        return _peak.exchange(held(), std::memory_order_relaxed);
    }
    Budget& budget() const { return _budget; }

    using Meter::check;
    // Throws OverBudget.
    void check(qint64 coming) override;

    // Told by the allocator.
    void add(qint64 bytes) {
        const qint64 now = _held.fetch_add(bytes, std::memory_order_relaxed) + bytes;
        if (now > _peak.load(std::memory_order_relaxed))
            _peak.store(now, std::memory_order_relaxed);
        const qint64 used = std::clamp(bytes, qint64(0), _kept);
        _kept -= used;
        _budget.add(bytes - used);
    }

private:
    void giveBackRoom() {
        if (_kept > 0)
            _budget.add(-std::exchange(_kept, 0));
    }

    Budget& _budget;
    std::atomic<qint64> _held = 0;
    std::atomic<qint64> _peak = 0;
    // Counted in the budget already.
    qint64 _kept = 0;
};

// While it lives, what this thread allocates and frees is told to the account; none tells nothing.
class Charging {
public:
    explicit Charging(Account* account);
    Charging(const Charging&) = delete;
    ~Charging();

    // The account that this thread charges now, if any.
    static Account* current();

private:
    Account* const _previous;
};

}  // namespace tidewheel::gateway
