#pragma once

// What the requests hold on the heap, measured rather than estimated. Every block that the process allocates or frees
// is told to the account that its thread charges at the time, whichever library makes it: the values read from a
// body, the stored data read back, the answers written, the HTTP library's copies. Accounts count against one budget,
// and the work of a request waits at its next check while the budget has no room for it.

#include "core/core/Meter.h"
#include "gateway/Budget.h"

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <utility>

namespace tidewheel::gateway {

// What one connection's requests hold: the blocks allocated while a thread charges it, less those freed meanwhile.
// A block freed under another account, or none, stays counted here until the account ends. As a meter, it lets its
// request take more while the budget has room, and otherwise waits for room or ends the work. The room that a check
// lets come is kept in the budget until the allocations that it was kept for use it, so that requests checked at the
// same moment cannot all take the same room. One thread at a time charges an account.
class Account final : public Meter {
public:
    explicit Account(Budget& budget) : _budget(budget) {}
    Account(const Account&) = delete;
    ~Account() { _budget.add(-held() - _kept); }

    qint64 held() const { return _held.load(std::memory_order_relaxed); }
    // The most it held since the last call.
    qint64 takePeak() { return _peak.exchange(held(), std::memory_order_relaxed); }
    Budget& budget() const { return _budget; }

    using Meter::check;
    // Throws OverBudget.
    void check(qint64 coming) override;
    // Keeps room for a body that is about to come, when the budget has it.
    bool makeRoom(qint64 coming);
    // As each request ends: room kept and not used is given back.
    void giveBackRoom() {
        if (_kept > 0)
            _budget.add(-std::exchange(_kept, 0));
    }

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
    friend class Budget;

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
    // Counted in the budget already.
    qint64 _kept = 0;

    // Kept by the budget, under its lock, while the request is at work.
    Account* _older = nullptr;
    Account* _younger = nullptr;
    bool _atWork = false;
    bool _waiting = false;
    std::atomic<bool> _isOldest = false;
    // Told to give up its room; what it held then.
    std::atomic<bool> _leaves = false;
    qint64 _leavingWith = 0;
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
