#include "gateway/HttpServer.h"

#include "core/core/Error.h"
#include "gateway/Gateway.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

namespace tidewheel::gateway {
namespace {

using namespace std::chrono_literals;
using Instant = std::chrono::steady_clock::time_point;

constexpr auto HOST = "127.0.0.1";
constexpr std::size_t LARGEST_REQUEST = 16 << 20;
constexpr std::size_t LARGEST_HEAD = 64 << 10;
// The library's own limits, with their line ends: a request line past the first is refused as too long an address, any
// other line past the second as too large a head.
constexpr std::size_t LONGEST_REQUEST_LINE = CPPHTTPLIB_REQUEST_URI_MAX_LENGTH;
constexpr std::size_t LONGEST_HEAD_LINE = CPPHTTPLIB_HEADER_MAX_LENGTH;
// A connection may wait this long for its next request to begin, which must then come whole within the next limit.
constexpr auto IDLE_TIME = 5s;
constexpr auto REQUEST_TIME = 10s;
// How long a client may leave its answer unread, from one write of it to the next.
constexpr auto ANSWER_TIME = 10s;
// A connection whose answer has waited this long for its client to read it may be closed to make room for another.
constexpr auto STALLED_TIME = 1s;
// How long a body may wait, unread, for room in the budget, before its client is told to come back later.
constexpr auto HOLD_BACK_TIME = 5s;
// While bodies wait for room, how often the reception looks again, besides whenever a request ends.
constexpr auto HOLD_BACK_LOOK = 20ms;
// Smaller bodies that wait for room may be let in before a larger one that came first.
constexpr std::size_t LARGE_BODY = 1 << 20;
// Beyond this many, the waiting connection that is nearest its limit is closed to make room.
constexpr std::size_t MOST_CONNECTIONS = 512;
constexpr int MOST_REQUESTS_PER_CONNECTION = 1000;
// How many reads of READ_SIZE one connection is given before the others have theirs.
constexpr std::size_t READ_SIZE = 64 << 10;
constexpr int READS_AT_A_TIME = 4;
// A thread that has had nothing to do for this long ends.
constexpr auto IDLE_THREAD_TIME = 2s;
// Once the requests have held this much together, the memory that they freed is given back to the system soon after.
constexpr qint64 MUCH_HELD = 16 << 20;
constexpr auto GIVE_BACK_TIME = 200ms;
// Longer than a thread stays idle, so that what the threads of a burst kept for themselves goes back too.
constexpr auto QUIET_TIME = 3s;

// A few seconds, at random, so that the clients refused together come back apart.
std::string retryAfter() {
    thread_local std::minstd_rand random(unsigned(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                                  std::hash<std::thread::id>()(std::this_thread::get_id())));
    return std::to_string(std::uniform_int_distribution(1, 4)(random));
}

// An answer that refuses a request, whichever part of the gateway refuses it; each closes the connection.
struct Rejection {
    int status;
    std::string_view reason;
    std::string_view text;
    // Whether the client is told to come back a moment later.
    bool passes = false;

    // Written as it is, by the reception, which has no library's response to fill.
    std::string bytes() const {
        std::string answer = "HTTP/1.1 " + std::to_string(status) + ' ' + std::string(reason) + "\r\n";
        if (passes)
            answer += "Retry-After: " + retryAfter() + "\r\n";
        return answer +
               "Connection: close\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(text.size()) +
               "\r\n\r\n" + std::string(text);
    }
};

constexpr Rejection UNAVAILABLE{503, "Service Unavailable", "The gateway is too busy\n", true};
constexpr Rejection TOO_LARGE{413, "Payload Too Large", "The request is too large\n"};
constexpr Rejection LONG_ADDRESS{414, "URI Too Long", "The address is too long\n"};
constexpr Rejection LARGE_HEAD{431, "Request Header Fields Too Large", "The head is too large\n"};

Instant now() {
    return std::chrono::steady_clock::now();
}

int millisecondsUntil(Instant moment) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(moment - now()).count();
    return int(std::clamp<decltype(left)>(left, 0, std::numeric_limits<int>::max()));
}

bool equalsWithoutCase(std::string_view text, std::string_view other) {
    return std::equal(text.begin(), text.end(), other.begin(), other.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Where the first request of a connection ends, read from its head.
struct Framing {
    std::size_t headSize = 0;
    std::size_t bodySize = 0;
    // A body that is not kept is read and dropped.
    std::size_t dropped = 0;
    bool expectsContinue = false;
    // When the head does not say plainly where the body ends, the next request cannot be found.
    bool closeAfter = false;
    // The body is dropped, and the request answered with this alone: the client is told to come back when the body
    // does not fit in the budget now, and refused when it never could; a head past its limits is refused too.
    const Rejection* refusal = nullptr;
    // The lines of the head that ask for parts of the answer, where and how long, which only a reading may: the
    // answer to a call is sent whole.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
};

Framing frameOf(std::string_view head) {
    Framing framing{.headSize = head.size()};
    const bool reads = head.starts_with("GET ") || head.starts_with("HEAD ");
    int lengths = 0;
    std::size_t length = 0;
    for (std::size_t start = head.find("\r\n") + 2; start < head.size();) {
        const std::size_t end = head.find("\r\n", start);
        const std::string_view line = head.substr(start, end - start);
        const std::size_t lineStart = std::exchange(start, end + 2);
        const std::size_t colon = line.find(':');
        if (colon == line.npos)
            continue;
        const std::string_view name = trimmed(line.substr(0, colon));
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (equalsWithoutCase(name, "Content-Length")) {
            const auto [last, failure] = std::from_chars(value.data(), value.data() + value.size(), length);
            framing.closeAfter |=
                ++lengths > 1 || value.empty() || failure != std::errc() || last != value.data() + value.size();
        } else if (equalsWithoutCase(name, "Transfer-Encoding")) {
            framing.closeAfter = true;
        } else if (equalsWithoutCase(name, "Expect")) {
            framing.expectsContinue = equalsWithoutCase(value, "100-continue");
        } else if (equalsWithoutCase(name, "Range") && !reads) {
            framing.ranges.emplace_back(lineStart, start - lineStart);
        }
    }
    if (framing.closeAfter)
        length = 0;
    if (length > LARGEST_REQUEST) {
        framing.dropped = length;
        framing.closeAfter = true;
        framing.refusal = &TOO_LARGE;
    } else {
        framing.bodySize = length;
    }
    return framing;
}

// A request that has come whole: its head, without the lines that ask for parts of the answer, and its body after.
struct WholeRequest {
    std::string bytes;
    std::size_t bodyStart;
};

// A client's connection, and what it has sent that is not answered yet. What it holds is measured on its account.
struct Connection {
    Connection(int socket, Budget& budget) : socket(socket), account(budget) {}
    Connection(const Connection&) = delete;
    ~Connection() {
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
    }

    // A request whose body waits for room in the budget is held back: nothing more is read from it meanwhile.
    enum class Progress { Partial, HeldBack, Whole };

    void receive(std::string_view bytes) {
        const Charging charging(&account);
        if (framing && dropping > 0) {
            const std::size_t count = std::min(dropping, bytes.size());
            dropping -= count;
            bytes.remove_prefix(count);
        }
        received.append(bytes);
    }

    qint64 held() const { return account.held(); }

    Progress progress() {
        const Charging charging(&account);
        if (!framing) {
            const std::optional<std::size_t> headSize = readHead();
            if (!headSize)
                return framing ? Progress::Whole : Progress::Partial;
            framing = frameOf(std::string_view(received).substr(0, *headSize));
            heldBack = !afford(*framing);
            dropping = framing->dropped;
            const std::string body = received.substr(framing->headSize);
            received.resize(framing->headSize);
            receive(body);
        }
        if (heldBack)
            return Progress::HeldBack;
        if (dropping == 0 && received.size() >= framing->headSize + framing->bodySize)
            return Progress::Whole;
        // Its body has not been sent yet, and need not be.
        if (framing->refusal && framing->expectsContinue) {
            dropping = 0;
            return Progress::Whole;
        }
        if (framing->expectsContinue && !continued) {
            constexpr std::string_view CONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";
            ::send(socket, CONTINUE.data(), CONTINUE.size(), MSG_NOSIGNAL);
            continued = true;
        }
        return Progress::Partial;
    }

    // Reads the lines of the head that came since it last looked, each held to its limit, and the whole to its own, as
    // they come. Returns the size of the head once it has come whole; a head past its limits is refused instead.
    std::optional<std::size_t> readHead() {
        for (;;) {
            const std::size_t end = received.find("\r\n", lineStart);
            std::size_t length = (end == received.npos ? received.size() : end) - lineStart;
            // Its end may have come in part.
            if (end == received.npos && length > 0 && received.back() == '\r')
                --length;
            if (length + 2 > (lineStart == 0 ? LONGEST_REQUEST_LINE : LONGEST_HEAD_LINE))
                return refuseHead(lineStart == 0 ? LONG_ADDRESS : LARGE_HEAD);
            if (end == received.npos)
                return received.size() > LARGEST_HEAD ? refuseHead(LARGE_HEAD) : std::nullopt;
            lineStart = end + 2;
            if (lineStart > LARGEST_HEAD)
                return refuseHead(LARGE_HEAD);
            // An empty line ends the head, unless the request line is yet to come.
            if (length == 0 && end > 0)
                return std::exchange(lineStart, 0);
        }
    }

    // What came is dropped, and nothing more is read: the request is answered with the refusal alone.
    std::nullopt_t refuseHead(const Rejection& answer) {
        received = {};
        lineStart = 0;
        framing = Framing{.closeAfter = true, .refusal = &answer};
        return std::nullopt;
    }

    // Makes room for the body that the head announces, and false when the budget has none now. One larger than the
    // whole budget could never be answered, and is refused.
    bool afford(Framing& framing) {
        const auto whole = qint64(framing.headSize + framing.bodySize);
        if (framing.bodySize == 0)
            return true;
        if (whole > account.budget().limit()) {
            framing.dropped = framing.bodySize;
            framing.bodySize = 0;
            framing.refusal = &TOO_LARGE;
            return true;
        }
        if (!account.makeRoom(whole - qint64(received.capacity())))
            return false;
        received.reserve(std::size_t(whole));
        return true;
    }

    // A body held back is read once there is room for it, or else dropped as it comes, and its client told to come
    // back. False while it waits on.
    bool admit(bool mayWait) {
        const Charging charging(&account);
        if (afford(*framing)) {
            heldBack = false;
        } else if (!mayWait) {
            refuseBody(UNAVAILABLE);
            heldBack = false;
        }
        if (!heldBack)
            deadline = now() + REQUEST_TIME;
        return !heldBack;
    }

    // While its body comes: drops what came of it and what is still to come, and answers the request with the refusal
    // once it has all come.
    void refuseBody(const Rejection& refusal) {
        const Charging charging(&account);
        dropping = framing->headSize + framing->bodySize - received.size();
        framing->bodySize = 0;
        framing->closeAfter = true;
        framing->refusal = &refusal;
        received.resize(framing->headSize);
        received.shrink_to_fit();
    }

    bool isReceivingBody() const { return framing && framing->bodySize > 0 && !framing->refusal; }

    // Before the connection is closed to make room for others, its client is told to come back, as far as its socket
    // takes it now: its request may be on its way.
    void giveUp() const {
        const std::string refusal = UNAVAILABLE.bytes();
        ::send(socket, refusal.data(), refusal.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }

    // Takes the whole request off what was received.
    WholeRequest takeRequest() {
        const Charging charging(&account);
        const std::size_t size = framing->headSize + framing->bodySize;
        WholeRequest request{.bytes = {}, .bodyStart = framing->headSize};
        if (received.size() == size) {
            request.bytes = std::exchange(received, {});
        } else {
            request.bytes = received.substr(0, size);
            received.erase(0, size);
        }
        for (auto range = framing->ranges.rbegin(); range != framing->ranges.rend(); ++range) {
            request.bytes.erase(range->first, range->second);
            request.bodyStart -= range->second;
        }
        account.giveBackRoom();
        refusal = framing->refusal;
        closeAfter = ended || framing->closeAfter || refusal || ++answered >= MOST_REQUESTS_PER_CONNECTION;
        framing.reset();
        continued = false;
        return request;
    }

    void wait() { deadline = now() + (received.empty() ? IDLE_TIME : REQUEST_TIME); }

    // Wakes the thread that writes its answer, which then fails.
    void cut() {
        ::shutdown(socket, SHUT_RDWR);
        isCut = true;
    }

    // How long its answer has waited for its client to read it, if it does.
    std::optional<std::chrono::nanoseconds> stalledFor() const {
        const auto since = stalledSince.load(std::memory_order_relaxed);
        return since == 0 ? std::nullopt : std::optional(now().time_since_epoch() - std::chrono::nanoseconds(since));
    }

    const int socket;
    Account account;
    std::string received;
    // When the answer being written last found the client's socket full, or nothing while it is not.
    std::atomic<std::chrono::nanoseconds::rep> stalledSince = 0;
    bool isCut = false;
    bool heldBack = false;
    Instant heldSince;
    const Rejection* refusal = nullptr;
    std::optional<Framing> framing;
    // Where the next line of the head begins, while it comes.
    std::size_t lineStart = 0;
    std::size_t dropping = 0;
    bool continued = false;
    // The client has said that it sends nothing more, but may still wait for the answer.
    bool ended = false;
    bool closeAfter = false;
    int answered = 0;
    Instant deadline;
};

// Reads no further than the end of one request, so that neither an endless head nor requests sent on and on without
// reading the answers pile up, and no more than a slice at a time, so that a client that sends fast holds up no other.
// `receive` reads from the connection's socket as recv does. False once the connection has failed.
template <class Receive>
bool readSlice(Connection& connection, Receive receive) {
    std::array<char, READ_SIZE> bytes;
    for (int slice = 0; slice < READS_AT_A_TIME; ++slice) {
        const ssize_t count = receive(bytes.data(), bytes.size());
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        connection.ended = count == 0;
        if (count <= 0)
            break;
        if (connection.received.empty() && !connection.framing)
            connection.deadline = now() + REQUEST_TIME;
        connection.receive({bytes.data(), std::size_t(count)});
        if (connection.progress() != Connection::Progress::Partial)
            break;
    }
    return true;
}

template <class Query>
void describe(Query query, int socket, std::string& ip, int& port) {
    sockaddr_in place{};
    socklen_t size = sizeof place;
    if (query(socket, reinterpret_cast<sockaddr*>(&place), &size) != 0)
        return;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &place.sin_addr, text, sizeof text);
    ip = text;
    port = ntohs(place.sin_port);
}

// One request, read from memory, and its answer, written to the client as fast as it reads it, so long as it reads some
// of it now and then. The library reads the head; the body is read in place.
class RequestStream : public httplib::Stream {
public:
    RequestStream(Connection& connection, WholeRequest request)
        : _socket(connection.socket), _stalledSince(connection.stalledSince), _request(std::move(request)) {}
    RequestStream(const RequestStream&) = delete;

    QByteArray body() const {
        const std::string& bytes = _request.bytes;
        return QByteArray::fromRawData(bytes.data() + _request.bodyStart, qsizetype(bytes.size() - _request.bodyStart));
    }

    bool is_readable() const override { return _read < _request.bytes.size(); }
    bool is_writable() const override { return waitToWrite(); }

    ssize_t read(char* bytes, size_t size) override {
        const std::size_t count = std::min(size, _request.bytes.size() - _read);
        std::copy_n(_request.bytes.data() + _read, count, bytes);
        _read += count;
        return ssize_t(count);
    }

    ssize_t write(const char* bytes, size_t size) override {
        for (;;) {
            const ssize_t sent = ::send(_socket, bytes, size, MSG_NOSIGNAL);
            if (sent >= 0)
                _stalledSince.store(0, std::memory_order_relaxed);
            if (sent >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                return sent;
            if (_stalledSince.load(std::memory_order_relaxed) == 0)
                _stalledSince.store(now().time_since_epoch().count(), std::memory_order_relaxed);
            if (!waitToWrite())
                return sent;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        describe(::getpeername, _socket, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        describe(::getsockname, _socket, ip, port);
    }
    socket_t socket() const override { return _socket; }

private:
    bool waitToWrite() const {
        pollfd polled{.fd = _socket, .events = POLLOUT};
        constexpr int WAIT = std::chrono::milliseconds(ANSWER_TIME).count();
        return ::poll(&polled, 1, WAIT) > 0 && (polled.revents & POLLOUT) && !(polled.revents & (POLLERR | POLLHUP));
    }

    const int _socket;
    std::atomic<std::chrono::nanoseconds::rep>& _stalledSince;
    const WholeRequest _request;
    std::size_t _read = 0;
};

// The connection whose request this thread answers, and its stream.
thread_local Connection* answering = nullptr;
thread_local const RequestStream* answeringStream = nullptr;

// The library's parsing of requests, routing and writing of answers, fed with requests that have come whole.
class Answerer : public httplib::Server {
public:
    explicit Answerer(Gateway& gateway) {
        Get("/.*", [&gateway](const httplib::Request& request, httplib::Response& response) {
            send(response, gateway.get(QString::fromStdString(request.path),
                                       QString::fromStdString(request.get_param_value("lang"))));
        });
        // A body is read as a content, which the handler takes from the stream rather than from the library's copy;
        // an empty one is no content.
        const auto post = [&gateway](const httplib::Request& request, httplib::Response& response) {
            Connection& connection = *answering;
            const Budget::AtWork atWork(connection.account);
            try {
                send(response,
                     gateway.post(QString::fromStdString(request.path), answeringStream->body(), &connection.account));
            } catch (const OverBudget& over) {
                refuse(request, response, over.everFits() ? UNAVAILABLE : TOO_LARGE);
            }
        };
        Post("/.*", post);
        Post("/.*", [post](const httplib::Request& request, httplib::Response& response,
                           const httplib::ContentReader&) { post(request, response); });
        // The library limits only a body whose length is announced.
        set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
            const bool announced = request.has_header("Content-Length") && !request.has_header("Transfer-Encoding") &&
                                   !request.has_header("Content-Encoding");
            if (request.method == "GET" || request.method == "HEAD" || announced)
                return httplib::Server::HandlerResponse::Unhandled;
            response.status = 411;
            return httplib::Server::HandlerResponse::Handled;
        });
    }

    // False when the connection must close.
    bool answer(Connection& connection, RequestStream& stream) {
        if (connection.refusal) {
            const std::string refusal = connection.refusal->bytes();
            stream.write(refusal.data(), refusal.size());
            return false;
        }
        answering = &connection;
        answeringStream = &stream;
        bool closed = false;
        const bool goesOn = process_request(stream, connection.closeAfter, closed, nullptr);
        answering = nullptr;
        answeringStream = nullptr;
        return goesOn && !closed && !connection.closeAfter;
    }

private:
    // The library's copy of the answer is made before the answer is dropped, so for a moment the answer is held twice.
    static void send(httplib::Response& response, gateway::Response answer) {
        response.status = answer.status;
        response.body.assign(answer.body.constData(), std::size_t(answer.body.size()));
        answer.body = {};
        response.set_header("Content-Type", answer.contentType.toStdString());
    }

    // A request whose values or answer would pass the budget, given back once what it held is freed.
    static void refuse(const httplib::Request& request, httplib::Response& response, const Rejection& refusal) {
        // The library says so itself when it was to close anyway.
        if (!std::exchange(answering->closeAfter, true) && request.get_header_value("Connection") != "close")
            response.set_header("Connection", "close");
        if (refusal.passes)
            response.set_header("Retry-After", retryAfter());
        response.status = refusal.status;
        response.set_content(std::string(refusal.text), "text/plain");
    }
};

// Threads that answer whole requests. One more starts whenever all are busy, so that a request never waits for a
// thread, only for its turn at the gateway; so there are about as many as requests being answered.
class Workers {
public:
    void add(std::function<void()> task) {
        const std::scoped_lock lock(_mutex);
        _tasks.push_back(std::move(task));
        if (_tasks.size() > _idle) {
            ++_threads;
            std::thread([this] { work(); }).detach();
        } else {
            _wake.notify_one();
        }
    }

    // Returns once the tasks given so far are done and every thread has ended.
    void finish() {
        std::unique_lock lock(_mutex);
        _finishing = true;
        _wake.notify_all();
        _ended.wait(lock, [this] { return _threads == 0; });
    }

private:
    void work() {
        std::unique_lock lock(_mutex);
        for (;;) {
            ++_idle;
            _wake.wait_for(lock, IDLE_THREAD_TIME, [this] { return !_tasks.empty() || _finishing; });
            --_idle;
            if (_tasks.empty()) {
                --_threads;
                _ended.notify_all();
                return;
            }
            std::function<void()> task = std::move(_tasks.front());
            _tasks.pop_front();
            lock.unlock();
            task();
            task = nullptr;
            lock.lock();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _ended;
    std::deque<std::function<void()>> _tasks;
    std::size_t _idle = 0;
    std::size_t _threads = 0;
    bool _finishing = false;
};

class Reception {
public:
    Reception(Gateway& gateway, quint16 port, const sigset_t& endingSignals, std::size_t memoryLimit)
        : _listener(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)),
          _wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), _signals(signalfd(-1, &endingSignals, SFD_CLOEXEC)),
          _budget(qint64(memoryLimit), [wake = _wake] { eventfd_write(wake, 1); }), _answerer(gateway) {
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
            takeBack();
            admitHeldBack();
            polled.assign({{.fd = _listener, .events = POLLIN},
                           {.fd = _wake, .events = POLLIN},
                           {.fd = _signals, .events = POLLIN}});
            Instant soonest = _givingBack.value_or(Instant::max());
            if (!_heldBack.empty())
                soonest = std::min(soonest, now() + HOLD_BACK_LOOK);
            for (const auto& connection : _waiting) {
                polled.push_back({.fd = connection->socket, .events = POLLIN});
                soonest = std::min(soonest, connection->deadline);
            }
            ::poll(polled.data(), polled.size(), soonest == Instant::max() ? -1 : millisecondsUntil(soonest));
            if (polled[2].revents)
                break;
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
            }
            if (polled[0].revents)
                acceptAll();
            keepToBudget();
            giveBack();
        }
        // The answers being written use the members below.
        _workers.finish();
    }

private:
    using Shared = std::shared_ptr<Connection>;

    void acceptAll() {
        for (;;) {
            const int socket = accept4(_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (socket < 0 && errno != EMFILE && errno != ENFILE)
                return;
            if ((socket < 0 || _waiting.size() + _heldBack.size() + _answering.size() >= MOST_CONNECTIONS) &&
                !makeRoom()) {
                if (socket >= 0)
                    ::close(socket);
                return;
            }
            if (socket < 0)
                continue;
            const int on = 1;
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            const auto connection = std::make_shared<Connection>(socket, _budget);
            connection->wait();
            _waiting.push_back(connection);
        }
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
            return;
        case Connection::Progress::HeldBack:
            connection->heldSince = now();
            _heldBack.push_back(connection);
            return;
        case Connection::Progress::Whole:
            answer(connection);
        }
    }

    void answer(const Shared& connection) {
        WholeRequest request = connection->takeRequest();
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
        for (const auto& [connection, goesOn] : returned) {
            std::erase(_answering, connection);
            if (!goesOn || connection->isCut)
                continue;
            connection->wait();
            consider(connection);
        }
    }

    // Bodies that wait for room are let in, in the order they came, once there is room for them: a small one may pass a
    // large one that waits, but no large one may. One that has waited too long is refused.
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
    }

    // The allocator keeps what it was given back for itself, so that a burst of requests would leave the process
    // holding their memory for good. A moment after the requests have held much, once they hold little, what is free
    // goes back to the system, and again now and then until they have held little for a while.
    void giveBack() {
        if (_budget.takeHighest() >= MUCH_HELD)
            _lastHeldMuch = now();
        if (!_givingBack) {
            if (_lastHeldMuch)
                _givingBack = now() + GIVE_BACK_TIME;
            return;
        }
        if (now() < *_givingBack)
            return;
        _givingBack = now() + GIVE_BACK_TIME;
        // Not while a burst goes on, whose next requests would take the pages from the system again.
        if (_budget.held() > _budget.limit() / 8)
            return;
        malloc_trim(0);
        if (now() - *_lastHeldMuch >= QUIET_TIME) {
            _givingBack.reset();
            _lastHeldMuch.reset();
        }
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
    Answerer _answerer;
    Workers _workers;
    std::vector<Shared> _waiting;
    std::vector<Shared> _heldBack;
    std::vector<Shared> _answering;
    std::mutex _mutex;
    std::vector<std::pair<Shared, bool>> _returned;
    std::optional<Instant> _givingBack;
    std::optional<Instant> _lastHeldMuch;
};

}  // namespace

void serve(Gateway& gateway, quint16 port, const sigset_t& endingSignals, std::size_t memoryLimit) {
    Reception reception(gateway, port, endingSignals, memoryLimit);
    std::printf("Listening on http://%s:%d\n", HOST, port);
    std::fflush(stdout);
    reception.run();
}

}  // namespace tidewheel::gateway
