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
// How long a family told to come back keeps its place in line while none of its requests is at work.
constexpr auto FAMILY_GONE = 30s;
// Room is made mostly as requests end, which wake those that wait; a request also looks again this often.
constexpr auto LOOK_AGAIN = 50ms;

[[gnu::tls_model("initial-exec")]] thread_local bool mayWait = true;

}  // namespace

// The room kept for an answer is counted in the budget already: asking for it again, as the copies of what the answer
// reads back come, would count it twice, and at the budget's edge refuse every time a call that an idle gateway can
// answer.
void Account::check(qint64 coming) {
    admit(coming, std::max<qint64>(coming - roomForAnswers(), 0), Room::ForWork);
}

void Account::admit(qint64 coming, qint64 wanted, Room room) {
    Share::look(held() < Budget::FREE);
    giveBackChecked();
    const qint64 own = held() + coming;
    if (own > _budget.limit())
        throw OverBudget(false);
    // Most checks, one at each value, let nothing in particular come, and take no room: they only read the budget. A
    // request whose work is covered by the room kept for its answer goes on whatever others hold, since it was given
    // that room in its turn in line: else, in turn, where it cannot wait, a save or a read given room for its answer
    // was refused as it copied the stored text, by what the answers of others had taken past the line meanwhile.
    if (own < Budget::FREE || (wanted == 0 && roomForAnswers() > 0) ||
        mayTake(wanted, room == Room::ForAnswer ? _budget.lineFor(*this, _budget.limit()) : _budget.limit()))
        return;
    _budget.await(*this, wanted, room);
}

// What an answer is estimated to take may be more than the request could be given even alone, beside what the process
// holds besides the blocks; the room kept is no more than that, so that an estimate alone never keeps a request
// waiting in vain.
void Account::keep(qint64 coming) {
    const qint64 most = std::min(_budget.limit(), _budget.lastLine() - _budget.besides()) - counted();
    const qint64 wanted = std::clamp(coming, qint64(0), std::max<qint64>(most, 0));
    admit(wanted, wanted, Room::ForAnswer);
    _forAnswers = counted() + std::exchange(_kept, 0);
    if (wanted > 0)
        _budget.served(*this);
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
        const qint64 hard = room == Room::ForAnswer ? lineFor(account, lastLine()) : lastLine();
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
    // Those that wait for room for an answer have the room that they wait for kept from those after them in line.
    const bool inLine = room == Room::ForAnswer && account._arrival;
    if (inLine) {
        account._wants = coming;
        _line.push_back(&account);
    }
    const auto done = qScopeGuard([&] {
        account._waiting = false;
        if (account._isOldest.load(std::memory_order_relaxed))
            _oldestWaits.store(false, std::memory_order_relaxed);
        if (inLine) {
            std::erase(_line, &account);
            account._wants = 0;
            _room.notify_all();
        }
    });
    while (!account._leaves.load(std::memory_order_relaxed)) {
        // Those that wait make room for the oldest, as far as they can; what answers being read and bodies coming hold
        // is given back as they go, and what the heap keeps free once the reception, told, gives it back.
        // The oldest may go as far as the slack, rather than wait for what little others hold. In line for room for
        // its answer, it waits for its turn as the others do: the room that those before it wait for is being freed
        // by answers under way.
        const qint64 ahead = inLine ? aheadOf(account) : 0;
        const bool oldest = account._isOldest.load(std::memory_order_relaxed);
        if (oldest)
            _oldestWaits.store(false, std::memory_order_relaxed);
        if (oldest && !ahead) {
            if (account.mayTake(coming, lastLine()))
                return;
            _oldestWaits.store(true, std::memory_order_relaxed);
            makeRoomFor(held() + coming - _leaving - _limit);
            tell();
        } else if (account.mayTake(coming, _limit - ahead)) {
            return;
        }
        if (_room.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() + LOOK_AGAIN)) ==
                std::cv_status::timeout &&
            std::chrono::steady_clock::now() >= deadline)
            break;
    }
    owe(account);
    throw OverBudget(true);
}

qint64 Budget::lineFor(const Account& account, qint64 line) {
    if (!account._arrival)
        return line;
    const std::scoped_lock lock(_mutex);
    return line - aheadOf(account);
}

std::pair<quint64, quint64> Budget::placeOf(const Account& account) {
    return {account._family ? account._family->place : account._arrival, account._arrival};
}

qint64 Budget::aheadOf(const Account& account) const {
    const auto place = placeOf(account);
    qint64 ahead = 0;
    for (const Account* waiting : _line) {
        if (placeOf(*waiting) < place)
            ahead += waiting->_wants;
    }
    return ahead;
}

void Budget::belongTo(Account& account, const QString& name) {
    const std::scoped_lock lock(_mutex);
    if (!account._atWork || account._family)
        return;
    if (_families.size() >= _forgetAt)
        forgetFamilies();
    Family& family = _families[name];
    family.name = name;
    if (!family.atWork++ && !family.owedSince)
        family.place = account._arrival;
    account._family = &family;
}

void Budget::served(Account& account) {
    const std::scoped_lock lock(_mutex);
    if (!account._family)
        return;
    account._family->place = _arrivals + 1;
    account._family->owedSince.reset();
    // Those of the family that wait go behind the others, whose line is now lower.
    _room.notify_all();
}

void Budget::owe(Account& account) {
    if (account._family && !account._family->owedSince)
        account._family->owedSince = std::chrono::steady_clock::now();
}

// A family owed its place that has not come back for so long has gone.
void Budget::forgetFamilies() {
    const auto gone = std::chrono::steady_clock::now() - FAMILY_GONE;
    std::erase_if(_families, [&](const auto& entry) {
        const Family& family = entry.second;
        return !family.atWork && (!family.owedSince || *family.owedSince < gone);
    });
    _forgetAt = 2 * _families.size() + 64;
}

void Budget::makeRoomFor(qint64 wanted) {
    if (wanted <= 0)
        return;
    for (Account* account = _youngest; account && wanted > 0; account = account->_older) {
        // One that holds little would give up nothing that the oldest could use, and lose its place in line.
        const qint64 holds = account->counted();
        if (!account->_waiting || account->_leaves.load(std::memory_order_relaxed) ||
            account->_isOldest.load(std::memory_order_relaxed) || holds < FREE)
            continue;
        account->_leaves.store(true, std::memory_order_relaxed);
        owe(*account);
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
    if (Family* const family = std::exchange(account._family, nullptr);
        family && !--family->atWork && !family->owedSince)
        _families.erase(family->name);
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
