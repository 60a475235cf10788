#include "gateway/Budget.h"

#include "gateway/Share.h"

#include <QScopeGuard>

#include <chrono>

namespace tidewheel::gateway {
namespace {

using namespace std::chrono_literals;

// How long a request waits for room before it is told to come back later.
constexpr auto LONGEST_WAIT = 5s;
// How long a request that holds little waits in line for room for its answer: waiting costs it nothing, and one told to
// come back would come back behind all those that came after it.
constexpr auto LONGEST_WAIT_IN_LINE = 8s;
// Room is made mostly as requests end, which wake those that wait; a request also looks again this often.
constexpr auto LOOK_AGAIN = 50ms;

[[gnu::tls_model("initial-exec")]] thread_local bool mayWait = true;

}  // namespace

// The room kept for an answer is counted in the budget already: asking for it again, as the copies of what the answer
// reads back come, would count it twice, and at the budget's edge refuse every time a call that an idle gateway can
// answer.
void Account::check(qint64 coming) {
    admit(coming, std::max<qint64>(coming - _forAnswers, 0), Room::ForWork);
}

void Account::admit(qint64 coming, qint64 wanted, Room room) {
    Share::look(held() < Budget::FREE);
    giveBackChecked();
    const qint64 own = held() + coming;
    if (own > _budget.limit())
        throw OverBudget(false);
    // Most checks, one at each value, let nothing in particular come, and take no room: they only read the budget.
    if (own < Budget::FREE || mayTake(wanted, _budget.limit(), room))
        return;
    _budget.await(*this, wanted, room);
}

// What an answer is estimated to take may be more than the request could be given even alone, beside what the process
// holds besides the blocks; the room kept is no more than that, so that an estimate alone never keeps a request
// waiting in vain.
void Account::keep(qint64 coming) {
    const qint64 most = std::min(_budget.limit(), _budget.lastLine() - _budget.besides()) - held() - _forAnswers;
    const qint64 wanted = std::clamp(coming, qint64(0), std::max<qint64>(most, 0));
    admit(wanted, wanted, Room::ForAnswer);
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

void Budget::await(Account& account, qint64 coming, Room room) {
    if (!mayWait) {
        // Work in turn goes on as far as the slack, but room for an answer is not taken in it before those that wait
        // for theirs: the call waits for it in its place, out of turn.
        const qint64 hard = room == Room::ForAnswer ? lineFor(account._arrival, lastLine()) : lastLine();
        if (coming == 0 ? held() > hard : !take(coming, hard))
            throw OverBudget(true);
        account._kept = coming;
        return;
    }
    const Share::Away away;
    std::unique_lock lock(_mutex);
    const auto deadline = std::chrono::steady_clock::now() +
                          (room == Room::ForAnswer && account.held() < FREE ? LONGEST_WAIT_IN_LINE : LONGEST_WAIT);
    account._waiting = true;
    const auto done = qScopeGuard([&] {
        account._waiting = false;
        if (account._isOldest.load(std::memory_order_relaxed))
            _oldestWaits.store(false, std::memory_order_relaxed);
        if (_reserver == &account) {
            _reserver = nullptr;
            _reservedBy.store(std::numeric_limits<quint64>::max(), std::memory_order_relaxed);
            _reserved.store(0, std::memory_order_relaxed);
            _room.notify_all();
        }
    });
    while (!account._leaves.load(std::memory_order_relaxed)) {
        // The first that came of those that wait for room for an answer has the room that it waits for kept for it.
        if (room == Room::ForAnswer && account._arrival && (!_reserver || account._arrival < _reserver->_arrival)) {
            _reserver = &account;
            _reserved.store(coming, std::memory_order_relaxed);
            _reservedBy.store(account._arrival, std::memory_order_relaxed);
        }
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
        } else if (account.mayTake(coming, _limit, room)) {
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
        // One that holds little would give up nothing that the oldest could use, and lose its place in line.
        const qint64 holds = account->held() + account->_forAnswers;
        if (!account->_waiting || account->_leaves.load(std::memory_order_relaxed) ||
            account->_isOldest.load(std::memory_order_relaxed) || holds < FREE)
            continue;
        account->_leaves.store(true, std::memory_order_relaxed);
        account->_leavingWith = holds;
        _leaving += account->_leavingWith;
        wanted -= account->_leavingWith;
    }
    _room.notify_all();
}

void Budget::begin(Account& account) {
    const std::scoped_lock lock(_mutex);
    account._atWork = true;
    account._arrival = ++_arrivals;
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
    account._arrival = 0;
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
