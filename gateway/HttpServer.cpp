#include "gateway/HttpServer.h"

#include "core/core/Error.h"
#include "gateway/Answerer.h"
#include "gateway/Connection.h"
#include "gateway/Gateway.h"
#include "gateway/Resident.h"
#include "gateway/Workers.h"

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace tidewheel::gateway {
namespace {

using namespace std::chrono_literals;

constexpr auto HOST = "127.0.0.1";
// A connection whose answer has waited this long for its client to read it may be closed to make room for another.
constexpr auto STALLED_TIME = 1s;
// How long a body may wait, unread, for room in the budget, before its client is told to come back later.
constexpr auto HOLD_BACK_TIME = 5s;
// While bodies wait for room, how often the reception looks again, besides whenever a request ends.
constexpr auto HOLD_BACK_LOOK = 20ms;
// Beyond this many, the waiting connection that is nearest its limit is closed to make room.
constexpr std::size_t MOST_CONNECTIONS = 512;
// Once the requests have held this much together, the memory that they freed is given back to the system soon after.
constexpr qint64 MUCH_HELD = 16 << 20;
constexpr auto GIVE_BACK_TIME = 200ms;
// While the oldest request at work waits for room, what is free goes back this often at most.
constexpr auto URGENT_GIVE_BACK_TIME = 10ms;
// How long what is free goes on going back after the last answer; and until every thread of the burst has ended, since
// what each kept for itself is back in the heap only then, however late a busy machine lets it end.
constexpr auto QUIET_TIME = 3s;
// How often, at most, what the process holds is measured.
constexpr auto MEASURE_TIME = 5ms;

Instant now() {
    return std::chrono::steady_clock::now();
}

int millisecondsUntil(Instant moment) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(moment - now()).count();
    return int(std::clamp<decltype(left)>(left, 0, std::numeric_limits<int>::max()));
}

class Reception {
public:
    Reception(Gateway& gateway, quint16 port, const sigset_t& endingSignals, std::size_t memoryLimit)
        : _listener(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)),
          _wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), _signals(signalfd(-1, &endingSignals, SFD_CLOEXEC)),
          _budget(qint64(memoryLimit), [wake = _wake] { eventfd_write(wake, 1); }), _gateway(gateway),
          _answerer(gateway), _residentAtStart(_resident.bytes()) {
        sockaddr_in place{.sin_family = AF_INET, .sin_port = htons(port)};
        inet_pton(AF_INET, HOST, &place.sin_addr);
        // Lets a gateway that was killed start again at once; unlike the usual port reuse, no second gateway can
        // listen beside it.
        const int on = 1;
        setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (_listener < 0 || _wake < 0 || _signals < 0 ||
            ::bind(_listener, reinterpret_cast<sockaddr*>(&place), sizeof place) != 0 ||
            ::listen(_listener, SOMAXCONN) != 0)
            throw Error(QString("Cannot listen on port %1; is another gateway running?").arg(port));
    }

    // Until an ending signal comes.
    void run() {
        std::vector<pollfd> polled;
        for (;;) {
            measure();
            takeBack();
            admitHeldBack();
            const bool accepts = now() >= _acceptsAgain;
            polled.assign({{.fd = _listener, .events = short(accepts ? POLLIN : 0)},
                           {.fd = _wake, .events = POLLIN},
                           {.fd = _signals, .events = POLLIN}});
            Instant soonest = _givingBack.value_or(Instant::max());
            if (!accepts)
                soonest = std::min(soonest, _acceptsAgain);
            if (!_heldBack.empty())
                soonest = std::min(soonest, now() + HOLD_BACK_LOOK);
            // What the process holds besides the requests' blocks grows without any socket's say, as they free what
            // they made: while they hold much, it is measured whether or not a connection wakes the reception.
            if (_budget.held() > _budget.limit() / 2)
                soonest = std::min(soonest, now() + MEASURE_TIME);
            for (const auto& connection : _waiting) {
                polled.push_back({.fd = connection->socket, .events = POLLIN});
                soonest = std::min(soonest, connection->deadline);
            }
            ::poll(polled.data(), polled.size(), soonest == Instant::max() ? -1 : millisecondsUntil(soonest));
            if (polled[2].revents)
                break;
            measure();
            if (polled[1].revents) {
                eventfd_t count;
                eventfd_read(_wake, &count);
                _budget.acknowledge();
            }
            const auto waiting = std::exchange(_waiting, {});
            for (std::size_t index = 0; index < waiting.size(); ++index) {
                if (polled[index + 3].revents)
                    readFrom(waiting[index]);
                else if (waiting[index]->deadline > now())
                    _waiting.push_back(waiting[index]);
                else
                    waiting[index]->tellWhy(&TIMED_OUT);
            }
            if (polled[0].revents)
                acceptAll();
            keepToBudget();
            giveBack();
        }
        // Those whose requests are coming are told to come back to the gateway's next start.
        for (const auto& connection : _waiting)
            connection->tellWhy(&UNAVAILABLE);
        for (const auto& connection : _heldBack)
            connection->tellWhy(&UNAVAILABLE);
        // The answers being written use the members below.
        _workers.finish();
    }

private:
    using Shared = std::shared_ptr<Connection>;

    void acceptAll() {
        for (;;) {
            const int socket = accept4(_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (socket < 0) {
                if (errno == EMFILE || errno == ENFILE)
                    makeRoomForDescriptor();
                return;
            }
            if (_waiting.size() + _heldBack.size() + _answering.size() >= MOST_CONNECTIONS && !makeRoom()) {
                UNAVAILABLE.sendTo(socket);
                ::close(socket);
                return;
            }
            const int on = 1;
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            const auto connection = std::make_shared<Connection>(socket, _budget);
            connection->wait();
            _waiting.push_back(connection);
        }
    }

    // Out of descriptors, accepting fails whether or not a connection waits to be accepted. For one that waits, one
    // connection is closed to make room, and the listener is left alone for a moment, since a connection cut closes
    // only once the thread that writes its answer has let go of it.
    void makeRoomForDescriptor() {
        pollfd listener{.fd = _listener, .events = POLLIN};
        if (::poll(&listener, 1, 0) > 0)
            makeRoom();
        _acceptsAgain = now() + HOLD_BACK_LOOK;
    }

    // The idlest of the connections that wait for a request is closed. When none waits, the body that has waited
    // longest for room is told to come back, and its connection ends once the body has come; else the connection whose
    // answer has waited longest for its client to read it, for a while at least, is closed.
    bool makeRoom() {
        if (_waiting.empty() && !_heldBack.empty()) {
            const Shared connection = _heldBack.front();
            _heldBack.erase(_heldBack.begin());
            connection->admit(false);
            consider(connection);
            return true;
        }
        if (_waiting.empty()) {
            Connection* stalled = nullptr;
            std::chrono::nanoseconds longest = STALLED_TIME;
            for (const Shared& connection : _answering) {
                const auto stalledFor = connection->stalledFor();
                if (!connection->isCut && stalledFor && *stalledFor >= longest) {
                    longest = *stalledFor;
                    stalled = connection.get();
                }
            }
            if (stalled)
                stalled->cut();
            return stalled;
        }
        const auto idlest =
            std::min_element(_waiting.begin(), _waiting.end(),
                             [](const Shared& one, const Shared& other) { return one->deadline < other->deadline; });
        (*idlest)->giveUp();
        _waiting.erase(idlest);
        return true;
    }

    void readFrom(const Shared& connection) {
        if (readSlice(*connection,
                      [&](char* bytes, std::size_t size) { return ::recv(connection->socket, bytes, size, 0); }))
            consider(connection);
    }

    void consider(const Shared& connection) {
        switch (connection->progress()) {
        case Connection::Progress::Partial:
            if (!connection->ended && connection->deadline > now())
                _waiting.push_back(connection);
            else
                connection->tellWhy(connection->ended ? nullptr : &TIMED_OUT);
            return;
        case Connection::Progress::HeldBack:
            connection->heldSince = now();
            _heldBack.push_back(connection);
            if (connection->framing->bodySize >= LARGE_BODY)
                _budget.setLargeBodyWaits(true);
            return;
        case Connection::Progress::Whole:
            answer(connection);
        }
    }

    void answer(const Shared& connection) {
        WholeRequest request = connection->takeRequest();
        // Here, where requests come one after another, rather than on the threads that answer them.
        connection->arrival = _gateway.arrive();
        _answering.push_back(connection);
        _workers.add([this, connection, request = std::move(request)]() mutable {
            bool goesOn = false;
            {
                const Charging charging(&connection->account);
                RequestStream stream(*connection, std::move(request));
                goesOn = _answerer.answer(*connection, stream);
            }
            connection->stalledSince = 0;
            connection->account.giveBackRoom();
            _budget.wake();
            const std::scoped_lock lock(_mutex);
            _returned.emplace_back(connection, goesOn);
            eventfd_write(_wake, 1);
        });
    }

    // Connections whose answer has gone out wait for their next request, which may have come already.
    void takeBack() {
        std::vector<std::pair<Shared, bool>> returned;
        {
            const std::scoped_lock lock(_mutex);
            returned.swap(_returned);
        }
        if (!returned.empty())
            _lastAnswered = now();
        for (const auto& [connection, goesOn] : returned) {
            std::erase(_answering, connection);
            if (!goesOn || connection->isCut)
                continue;
            connection->wait();
            consider(connection);
        }
    }

    // Bodies that wait for room are let in, in the order they came, once there is room for them: a small one may pass a
    // large one that waits, but no large one may, not even one that has just come. One that has waited too long is
    // refused.
    void admitHeldBack() {
        bool largeWaits = false;
        const auto heldBack = std::exchange(_heldBack, {});
        for (const Shared& connection : heldBack) {
            const bool large = connection->framing->bodySize >= LARGE_BODY;
            const bool mayWait = now() < connection->heldSince + HOLD_BACK_TIME;
            if ((large && largeWaits && mayWait) || !connection->admit(mayWait)) {
                largeWaits |= large;
                _heldBack.push_back(connection);
                continue;
            }
            consider(connection);
        }
        _budget.setLargeBodyWaits(largeWaits);
    }

    // What the process holds beyond what it held as it started and what the requests' blocks hold is counted in the
    // budget with them: the memory that the allocator keeps free between the blocks, the threads' stacks, the
    // database's cache. During a burst of 1 MiB bodies these took the process 40-50 MiB past what the blocks held.
    void measure() {
        if (!MEASURES_RESIDENT || now() < _measured + MEASURE_TIME)
            return;
        _measured = now();
        _budget.setResident(_resident.bytes() - _residentAtStart);
    }

    // The allocator keeps what it was given back for itself, so that a burst of requests would leave the process
    // holding their memory for good. A moment after the requests have held much, what is free goes back to the
    // system, and again now and then until none has been answered for a while; and at once whenever the oldest request
    // at work waits for room, which what is free holds from it.
    void giveBack() {
        const std::size_t threads = _workers.reap();
        // A body that waits at the door for room, which what is free may hold, counts as much held too: at a small
        // budget, what one large request freed would otherwise keep every large body out for good.
        if (_budget.takeHighest() - _budget.besides() >= MUCH_HELD || (!_heldBack.empty() && _budget.besides() > 0))
            _lastHeldMuch = now();
        if (_budget.isKeptForTheOldest() && _budget.besides() > 0 && now() >= _trimmed + URGENT_GIVE_BACK_TIME) {
            trim();
            return;
        }
        if (!_givingBack) {
            if (_lastHeldMuch)
                _givingBack = now() + GIVE_BACK_TIME;
            return;
        }
        if (now() < *_givingBack)
            return;
        _givingBack = now() + GIVE_BACK_TIME;
        // While a burst goes on, whose next requests would take the pages from the system again, only once what is free
        // holds more than the slack: answers that wait for their readers would otherwise keep the heap that made them
        // for as long as they wait.
        if (_budget.blocks() > _budget.limit() / 8 && _budget.besides() <= _budget.slack())
            return;
        trim();
        // Quiet from the last answer on, rather than from the last moment that much was held: the threads of a burst's
        // tail, which held little, end later.
        if (_answering.empty() && threads == 0 && now() - std::max(*_lastHeldMuch, _lastAnswered) >= QUIET_TIME) {
            _givingBack.reset();
            _lastHeldMuch.reset();
        }
    }

    // What is free in the heap goes back to the system, and what the process holds is measured again at once, so that
    // the requests that wait for it are let go.
    void trim() {
        malloc_trim(0);
        _trimmed = now();
        _measured = {};
        measure();
    }

    // The oldest request at work goes on whatever is held, and the youngest of those that wait make room for it. Should
    // the requests pass the budget by more than its slack even so, the bodies that are coming are refused, those that
    // hold the most first, and their clients told to come back.
    void keepToBudget() {
        qint64 held = _budget.held();
        if (!_budget.isPastSlack())
            return;
        // What each holds is read once, so that a sort sees the same order throughout.
        std::vector<std::pair<qint64, Shared>> coming;
        for (const Shared& connection : _waiting) {
            if (connection->isReceivingBody())
                coming.emplace_back(connection->held(), connection);
        }
        std::sort(coming.begin(), coming.end(),
                  [](const auto& one, const auto& other) { return one.first > other.first; });
        for (const auto& [size, connection] : coming) {
            if (held <= _budget.limit())
                return;
            held -= size;
            connection->refuseBody(UNAVAILABLE);
        }
    }

    const int _listener;
    const int _wake;
    const int _signals;
    Budget _budget;
    Gateway& _gateway;
    Answerer _answerer;
    const Resident _resident;
    const qint64 _residentAtStart;
    Instant _measured;
    Workers _workers;
    std::vector<Shared> _waiting;
    std::vector<Shared> _heldBack;
    std::vector<Shared> _answering;
    std::mutex _mutex;
    std::vector<std::pair<Shared, bool>> _returned;
    std::optional<Instant> _givingBack;
    Instant _trimmed;
    // When to look at the listener again, after it found no descriptor for a connection.
    Instant _acceptsAgain;
    std::optional<Instant> _lastHeldMuch;
    Instant _lastAnswered;
};

}  // namespace

void serve(Gateway& gateway, quint16 port, const sigset_t& endingSignals, std::size_t memoryLimit) {
    Reception reception(gateway, port, endingSignals, memoryLimit);
    std::printf("Listening on http://%s:%d\n", HOST, port);
    std::fflush(stdout);
    reception.run();
}

}  // namespace tidewheel::gateway
