#include "gateway/Rota.h"

namespace tidewheel::gateway {

void Rota::lock(quint64 number) {
    std::unique_lock lock(_mutex);
    if (_inside < _width && (_waiting.empty() || number < _waiting.begin()->first)) {
        ++_inside;
        return;
    }
    Waiter waiter;
    _waiting.emplace(number, &waiter);
    waiter.admitted.wait(lock, [&] { return waiter.in; });
}

// The lowest number that waits takes the place of the holder who leaves.
void Rota::unlock() {
    const std::scoped_lock lock(_mutex);
    if (_waiting.empty()) {
        --_inside;
        return;
    }
    Waiter* const next = _waiting.begin()->second;
    _waiting.erase(_waiting.begin());
    next->in = true;
    next->admitted.notify_one();
}

}  // namespace tidewheel::gateway
