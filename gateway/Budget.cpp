#include "gateway/Budget.h"

#include "gateway/Share.h"

#include <QScopeGuard>

#include <chrono>

namespace tidewheel::gateway {
namespace {

using namespace std::chrono_literals;

// How long a request waits for room before it is told to come back later.
constexpr auto LONGEST_WAIT = 5s;
// Room is made mostly as requests end, which wake those that wait; a request also looks again this often.
constexpr auto LOOK_AGAIN = 50ms;

[[gnu::tls_model("initial-exec")]] thread_local bool mayWait = true;

}  // namespace

// The room kept for an answer is counted in the budget already: asking for it again, as the copies of what the answer
// reads back come, would count it twice, and at the budget's edge refuse every time a call that an idle gateway can
// answer.
void Account::check(qint64 coming) {
    admit(coming, std::max<qint64>(coming - _forAnswers, 0));
}

void Account::admit(qint64 coming, qint64 wanted) {
    Share::look(held() < Budget::FREE);
    giveBackChecked();
    const qint64 own = held() + coming;
    if (own > _budget.limit())
        throw OverBudget(false);
    // Most checks, one at each value, let nothing in particular come, and take no room: they only read the budget.
    if (own < Budget::FREE || mayTake(wanted, _budget.limit()))
        return;
    _budget.await(*this, wanted);
}

// What an answer is estimated to take may be more than the request could be given even alone, beside what the process
// holds besides the blocks; the room kept is no more than that, so that an estimate alone never keeps a request
// waiting in vain.
void Account::keep(qint64 coming) {
    const qint64 most = std::min(_budget.limit(), _budget.lastLine() - _budget.besides()) - held();
    const qint64 wanted = std::clamp(coming, qint64(0), std::max<qint64>(most, 0));
    admit(wanted, wanted);
    _forAnswers += std::exchange(_kept, 0);
}

// Bodies are let in while all that is held stays within a quarter of the budget, or while little else is held: reading
// a body takes several times its size, and a body that waits, unread, costs nothing meanwhile, so the rest is left to
// the requests at work. With three quarters for bodies, 50 saves of 4 MiB at once took 26 s and 649 resends; with a
// quarter, 11 s and 24.
bool Account::makeRoom(qint64 coming) {
    giveBackChecked();
    const qint64 own = held() + coming;
    const qint64 limit = _budget.limit();
    return own < Budget::FREE || (own <= limit && mayTake(coming, std::max(limit / 4, coming + _budget.slack())));
}

void Budget::await(Account& account, qint64 coming) {
    if (!mayWait) {
        const qint64 hard = lastLine();
        if (coming == 0 ? held() > hard : !take(coming, hard))
            throw OverBudget(true);
        account._kept = coming;
        return;
    }
    const Share::Away away;
    std::unique_lock lock(_mutex);
    const auto deadline = std::chrono::steady_clock::now() + LONGEST_WAIT;
    account._waiting = true;
    const auto done = qScopeGuard([&] {
        account._waiting = false;
        if (account._isOldest.load(std::memory_order_relaxed))
            _oldestWaits.store(false, std::memory_order_relaxed);
    });
    while (!account._leaves.load(std::memory_order_relaxed)) {
        // Those that wait make room for the oldest, as far as they can; what answers being read and bodies coming hold
        // is given back as they go, and what the heap keeps free once the reception, told, gives it back.
        // The oldest may go as far as the slack, rather than wait for what little others hold.
        if (account._isOldest.load(std::memory_order_relaxed)) {
            _oldestWaits.store(false, std::memory_order_relaxed);
            if (account.mayTake(coming, lastLine()))
                return;
            _oldestWaits.store(true, std::memory_order_relaxed);
            makeRoomFor(held() + coming - _leaving - _limit);
            tell();
        } else if (account.mayTake(coming, _limit)) {
            return;
        }
        if (_room.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() + LOOK_AGAIN)) ==
                std::cv_status::timeout &&
            std::chrono::steady_clock::now() >= deadline)
            break;
    }
    throw OverBudget(true);
}

void Budget::makeRoomFor(qint64 wanted) {
    if (wanted <= 0)
        return;
    for (Account* account = _youngest; account && wanted > 0; account = account->_older) {
        if (!account->_waiting || account->_leaves.load(std::memory_order_relaxed) ||
            account->_isOldest.load(std::memory_order_relaxed))
            continue;
        account->_leaves.store(true, std::memory_order_relaxed);
        account->_leavingWith = account->held();
        _leaving += account->_leavingWith;
        wanted -= account->_leavingWith;
    }
    _room.notify_all();
}

void Budget::begin(Account& account) {
    const std::scoped_lock lock(_mutex);
    account._atWork = true;
    account._older = _youngest;
    account._younger = nullptr;
    (_youngest ? _youngest->_younger : _oldest) = &account;
    _youngest = &account;
    account._isOldest.store(_oldest == &account, std::memory_order_relaxed);
}

void Budget::end(Account& account) {
    const std::scoped_lock lock(_mutex);
    if (!account._atWork)
        return;
    account._atWork = false;
    (account._older ? account._older->_younger : _oldest) = account._younger;
    (account._younger ? account._younger->_older : _youngest) = account._older;
    account._older = account._younger = nullptr;
    account._isOldest.store(false, std::memory_order_relaxed);
    if (_oldest)
        _oldest->_isOldest.store(true, std::memory_order_relaxed);
    if (account._leaves.exchange(false, std::memory_order_relaxed))
        _leaving -= std::exchange(account._leavingWith, 0);
    _room.notify_all();
}

Budget::AtWork::AtWork(Account& account) : _account(account) {
    _account.budget().begin(_account);
}

Budget::AtWork::~AtWork() {
    _account.budget().end(_account);
}

Budget::NoWaiting::NoWaiting() : _previous(mayWait) {
    mayWait = false;
}

Budget::NoWaiting::~NoWaiting() {
    mayWait = _previous;
}

}  // namespace tidewheel::gateway
