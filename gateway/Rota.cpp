#include "gateway/Rota.h"

namespace tidewheel::gateway {

void Rota::lock(quint64 number, std::optional<std::chrono::steady_clock::duration> patience) {
    std::unique_lock lock(_mutex);
    if (_inside < _width && (_waiting.empty() || number < _waiting.begin()->first)) {
        ++_inside;
        return;
    }
    Waiter waiter;
    if (patience) {
        waiter.owed = std::chrono::steady_clock::now() + *patience;
        _patient.insert(number);
    }
    _waiting.emplace(number, &waiter);
    waiter.admitted.wait(lock, [&] { return waiter.in; });
}

// The one let in next takes the place of the holder who leaves.
void Rota::unlock() {
    const std::scoped_lock lock(_mutex);
    if (_waiting.empty()) {
        --_inside;
        return;
    }
    const auto chosen = next();
    Waiter* const waiter = chosen->second;
    _patient.erase(chosen->first);
    _waiting.erase(chosen);
    waiter->in = true;
    waiter->admitted.notify_one();
}

bool Rota::waitsBefore(quint64 number, bool patient) const {
    const std::scoped_lock lock(_mutex);
    if (_waiting.empty())
        return false;
    // Of those with patience, the lower number goes first all the same.
    return _waiting.begin()->first < number || (!patient && isOwed(*next()));
}

// The lowest number that waits, unless the lowest of those that wait with patience is owed its place.
Rota::Waiting::const_iterator Rota::next() const {
    if (!_patient.empty()) {
        const auto first = _waiting.find(*_patient.begin());
        if (isOwed(*first))
            return first;
    }
    return _waiting.begin();
}

bool Rota::isOwed(const Waiting::value_type& waiting) {
    const auto& owed = waiting.second->owed;
    return owed && std::chrono::steady_clock::now() >= *owed;
}

}  // namespace tidewheel::gateway
