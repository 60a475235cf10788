#pragma once

// The lock that the requests' threads queue at, in number order: for the places at the processor, and for working out
// passwords' digests.

#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <set>

namespace tidewheel::gateway {

// A lock that lets a number of holders in at a time, the lowest number that waits first, so that none waits much
// longer than those numbered after it, however late the thread that holds it comes to the lock.
class Rota {
public:
    explicit Rota(std::size_t width) : _width(width) {}

    // The next number, in the order that matters.
    quint64 take() { return _taken.fetch_add(1, std::memory_order_relaxed); }

    // With patience, the lowest number of those that wait so is let in before every other that waits without it, once
    // it has waited that long.
    void lock(quint64 number, std::optional<std::chrono::steady_clock::duration> patience = std::nullopt);
    // With a number taken now.
    void lock() { lock(take()); }
    void unlock();

    // How many wait for a place.
    std::size_t waiting() const {
        const std::scoped_lock lock(_mutex);
        return _waiting.size();
    }
    // Whether one that waits would be let in before this number, were it waiting, with patience or not.
    bool waitsBefore(quint64 number, bool patient = false) const;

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
        // For one that waits with patience: from when it goes before those that wait without.
        std::optional<std::chrono::steady_clock::time_point> owed;
    };
    using Waiting = std::map<quint64, Waiter*>;

    // The one that waits that is let in next. Under the lock, with some waiting.
    Waiting::const_iterator next() const;
    // Whether it waits with patience, and has waited long enough to go before those that wait without.
    static bool isOwed(const Waiting::value_type& waiting);

    mutable std::mutex _mutex;
    std::size_t _inside = 0;
    // By number. Each waits on its own, and is handed the place of the holder who leaves.
    Waiting _waiting;
    // The numbers of those that wait with patience.
    std::set<quint64> _patient;
};

}  // namespace tidewheel::gateway
