#pragma once

// The lock that the requests' threads queue at, in number order: for the places at the processor, and for working out
// passwords' digests.

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>

namespace tidewheel::gateway {

// A lock that lets a number of holders in at a time, the lowest number that waits first, so that none waits much
// longer than those numbered after it, however late the thread that holds it comes to the lock.
class Rota {
public:
    explicit Rota(std::size_t width) : _width(width) {}

    // The next number, in the order that matters.
    quint64 take() { return _taken.fetch_add(1, std::memory_order_relaxed); }

    void lock(quint64 number);
    // With a number taken now.
    void lock() { lock(take()); }
    void unlock();

    // How many wait for a place.
    std::size_t waiting() const {
        const std::scoped_lock lock(_mutex);
        return _waiting.size();
    }
    // Whether a lower number than this waits.
    bool waitsBefore(quint64 number) const {
        const std::scoped_lock lock(_mutex);
        return !_waiting.empty() && _waiting.begin()->first < number;
    }

    // Holds a place, from the moment that the number's turn comes, for as long as it lives.
    class Place {
    public:
        Place(Rota& rota, quint64 number) : _rota(rota) { _rota.lock(number); }
        Place(const Place&) = delete;
        ~Place() { _rota.unlock(); }

    private:
        Rota& _rota;
    };

private:
    const std::size_t _width;
    std::atomic<quint64> _taken = 0;
    struct Waiter {
        std::condition_variable admitted;
        bool in = false;
    };

    mutable std::mutex _mutex;
    std::size_t _inside = 0;
    // By number. Each waits on its own, and is handed the place of the holder who leaves.
    std::map<quint64, Waiter*> _waiting;
};

}  // namespace tidewheel::gateway
