#include "gateway/Rota.h"

#include <algorithm>

namespace tidewheel::gateway {

void Rota::lock(quint64 number, std::optional<Clock::duration> patience, Seat* seat) {
    std::unique_lock lock(_mutex);
    Waiter waiter{.number = number, .seat = seat};
    if (seat) {
        seat->number = number;
        seat->patient = patience.has_value();
        seat->taken.store(false, std::memory_order_relaxed);
    }
    if (_inside < _width && (_waiting.empty() || number < _waiting.begin()->first)) {
        ++_inside;
        this->seat(waiter);
        return;
    }
    if (patience) {
        waiter.owed = Clock::now() + *patience;
        _patient.insert(number);
    }
    _waiting.emplace(number, &waiter);
    while (!waiter.in) {
        // The one that waits next watches the holders' pieces; the first of those with patience, for the moment that
        // it is owed its place, when it may be next.
        std::optional<Clock::time_point> until;
        if (next()->second == &waiter)
            until = takeOverdue(waiter);
        else if (waiter.owed && !isOwed(waiter) && *_patient.begin() == number)
            until = waiter.owed;
        if (waiter.in)
            break;
        if (until)
            waiter.admitted.wait_until(lock, *until);
        else
            waiter.admitted.wait(lock);
    }
}

// The one let in next takes the place of the holder who leaves, unless that place was taken back and given already; but
// a place taken back goes back first to its holder, whose work goes on, unless the one that waits next goes before it.
void Rota::unlock(Seat* seat) {
    const std::scoped_lock lock(_mutex);
    if (seat) {
        std::erase(_seated, seat);
        if (seat->taken.load(std::memory_order_relaxed)) {
            std::erase(_lent, seat);
            return;
        }
    }
    if (Seat* const lent = lentBefore()) {
        std::erase(_lent, lent);
        lent->taken.store(false, std::memory_order_relaxed);
        lent->since = Clock::now();
        _seated.push_back(lent);
        tellNext();
        return;
    }
    if (_waiting.empty()) {
        --_inside;
        return;
    }
    const auto chosen = next();
    Waiter* const waiter = chosen->second;
    _patient.erase(chosen->first);
    _waiting.erase(chosen);
    waiter->in = true;
    this->seat(*waiter);
    waiter->admitted.notify_one();
    tellNext();
}

bool Rota::waitsBefore(quint64 number, bool patient, Seat* seat) {
    const std::scoped_lock lock(_mutex);
    // Of those with patience, the lower number goes first all the same.
    const bool before =
        !_waiting.empty() && (_waiting.begin()->first < number || (!patient && isOwed(*next()->second)));
    if (!before && seat) {
        seat->number = number;
        seat->patient = patient;
        seat->since = Clock::now();
    }
    return before;
}

// The lowest number that waits, unless the lowest of those that wait with patience is owed its place.
Rota::Waiting::const_iterator Rota::next() const {
    if (!_patient.empty()) {
        const auto first = _waiting.find(*_patient.begin());
        if (isOwed(*first->second))
            return first;
    }
    return _waiting.begin();
}

bool Rota::isOwed(const Waiter& waiter) {
    return waiter.owed && Clock::now() >= *waiter.owed;
}

bool Rota::goesBefore(const Waiter& waiter, const Seat& seat) {
    return waiter.number < seat.number || (isOwed(waiter) && !seat.patient);
}

void Rota::seat(Waiter& waiter) {
    if (waiter.seat) {
        waiter.seat->since = Clock::now();
        _seated.push_back(waiter.seat);
    }
}

Rota::Seat* Rota::lentBefore() const {
    Seat* first = nullptr;
    for (Seat* const seat : _lent) {
        if ((_waiting.empty() || !goesBefore(*next()->second, *seat)) && (!first || seat->number < first->number))
            first = seat;
    }
    return first;
}

void Rota::tellNext() {
    if (!_seated.empty() && !_waiting.empty())
        next()->second->admitted.notify_one();
}

std::optional<Rota::Clock::time_point> Rota::takeOverdue(Waiter& waiter) {
    Seat* overdue = nullptr;
    for (Seat* const seat : _seated) {
        if (goesBefore(waiter, *seat) && (!overdue || seat->since + seat->overdue < overdue->since + overdue->overdue))
            overdue = seat;
    }
    if (!overdue) {
        // Owed its place later, it may go before holders that it does not go before now.
        if (waiter.owed && !isOwed(waiter))
            return waiter.owed;
        return std::nullopt;
    }
    if (const auto due = overdue->since + overdue->overdue; Clock::now() < due)
        return due;
    overdue->taken.store(true, std::memory_order_relaxed);
    std::erase(_seated, overdue);
    _lent.push_back(overdue);
    _patient.erase(waiter.number);
    _waiting.erase(waiter.number);
    waiter.in = true;
    seat(waiter);
    tellNext();
    return std::nullopt;
}

}  // namespace tidewheel::gateway
