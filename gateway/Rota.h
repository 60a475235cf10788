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
#include <vector>

namespace tidewheel::gateway {

// A lock that lets a number of holders in at a time, the lowest number that waits first, so that none waits much
// longer than those numbered after it, however late the thread that holds it comes to the lock.
class Rota {
public:
    using Clock = std::chrono::steady_clock;

    // A holder's place that the rota takes back once the holder has gone on past its piece for too long without asking
    // whether one waits that should go first: the one that waits next is let in in its stead, and the holder, which
    // holds no place from then on whatever it does meanwhile, finds out at its next look. So the work holding a place
    // need not reach that look in time, whatever it does, for those that go first to have their places. Until then the
    // place is only lent: when the one that took it leaves, it goes back to the holder before any that waits after it.
    struct Seat {
        // How long past the start of its piece the place is taken back.
        Clock::duration overdue;
        // Set by the rota, under its lock: the number it holds its place with, whether it came in with patience,
        // and when its piece began.
        quint64 number = 0;
        bool patient = false;
        Clock::time_point since{};
        // Whether the place was taken back.
        std::atomic<bool> taken = false;
    };

    explicit Rota(std::size_t width) : _width(width) {}

    // The next number, in the order that matters.
    quint64 take() { return _taken.fetch_add(1, std::memory_order_relaxed); }

    // With patience, the lowest number of those that wait so is let in before every other that waits without it, once
    // it has waited that long. With a seat, the place may be taken back.
    void lock(quint64 number, std::optional<Clock::duration> patience = std::nullopt, Seat* seat = nullptr);
    // With a number taken now.
    void lock() { lock(take()); }
    // Once the place was taken back, hands none on: it went to another already.
    void unlock(Seat* seat = nullptr);

    // How many wait for a place.
    std::size_t waiting() const {
        const std::scoped_lock lock(_mutex);
        return _waiting.size();
    }
    // Whether one that waits would be let in before this number, were it waiting, with patience or not. When none
    // would, the seat's piece begins again, with this number.
    bool waitsBefore(quint64 number, bool patient = false, Seat* seat = nullptr);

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
        quint64 number;
        std::condition_variable admitted;
        bool in = false;
        // For one that waits with patience: from when it goes before those that wait without.
        std::optional<Clock::time_point> owed;
        Seat* seat;
    };
    using Waiting = std::map<quint64, Waiter*>;

    // The one that waits that is let in next. Under the lock, with some waiting.
    Waiting::const_iterator next() const;
    // Whether it waits with patience, and has waited long enough to go before those that wait without.
    static bool isOwed(const Waiter& waiter);
    // Whether the waiter would be let in before the holder of the seat, were it waiting.
    static bool goesBefore(const Waiter& waiter, const Seat& seat);
    // Under the lock: the waiter holds a place from now.
    void seat(Waiter& waiter);
    // Under the lock: of the holders whose places were taken back and who have not looked since, the first that the one
    // that waits next does not go before, if any.
    Seat* lentBefore() const;
    // Under the lock: the one that waits next is told, so that it watches the holders' pieces.
    void tellNext();
    // Under the lock, for the one that waits next: lets it in in the place of a holder overdue that it goes before, if
    // any, and otherwise says until when it may wait before it looks again.
    std::optional<Clock::time_point> takeOverdue(Waiter& waiter);

    mutable std::mutex _mutex;
    std::size_t _inside = 0;
    // By number. Each waits on its own, and is handed the place of the holder who leaves.
    Waiting _waiting;
    // The numbers of those that wait with patience.
    std::set<quint64> _patient;
    // The holders whose places may be taken back.
    std::vector<Seat*> _seated;
    // The holders whose places were taken back, until they look or a place goes back to them.
    std::vector<Seat*> _lent;
};

}  // namespace tidewheel::gateway
