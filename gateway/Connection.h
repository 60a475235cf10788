#pragma once

// A client's connection as the reception reads it, one request at a time: where the request ends, read from its head,
// which is held to its limits as it comes, and the room that its body takes in the budget, or waits for, unread, at the
// door. Beside it, the answers that refuse a request.

#include "gateway/Heap.h"

#include <sys/types.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tidewheel::gateway {

using namespace std::chrono_literals;
using Instant = std::chrono::steady_clock::time_point;

// A connection may wait this long for its next request to begin, which must then come whole within the next limit.
constexpr auto IDLE_TIME = 5s;
constexpr auto REQUEST_TIME = 10s;
// How many reads of READ_SIZE one connection is given before the others have theirs.
constexpr std::size_t READ_SIZE = 64 << 10;
constexpr int READS_AT_A_TIME = 4;
// Smaller bodies that wait for room may be let in before a larger one that came first.
constexpr std::size_t LARGE_BODY = 1 << 20;

// A few seconds, at random, so that the clients refused together come back apart.
std::string retryAfter();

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

    // As far as the socket takes it now: the connection is closed straight after.
    void sendTo(int socket) const;
};

// One object each, in every file, so that a refusal is told by its address.
inline constexpr Rejection UNAVAILABLE{503, "Service Unavailable", "The gateway is too busy\n", true};
inline constexpr Rejection TOO_LARGE{413, "Payload Too Large", "The request is too large\n"};
inline constexpr Rejection LONG_ADDRESS{414, "URI Too Long", "The address is too long\n"};
inline constexpr Rejection LARGE_HEAD{431, "Request Header Fields Too Large", "The head is too large\n"};
inline constexpr Rejection TIMED_OUT{408, "Request Timeout", "The request took too long to come\n"};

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

// A request that has come whole: its head, without the lines that ask for parts of the answer, and its body after.
struct WholeRequest {
    std::string bytes;
    std::size_t bodyStart;
};

// A client's connection, and what it has sent that is not answered yet. What it holds is measured on its account.
struct Connection {
    Connection(int socket, Budget& budget) : socket(socket), account(budget) {}
    Connection(const Connection&) = delete;
    ~Connection();

    // A request whose body waits for room in the budget is held back: nothing more is read from it meanwhile.
    enum class Progress { Partial, HeldBack, Whole };

    void receive(std::string_view bytes);

    qint64 held() const { return account.held(); }

    Progress progress();

    // Reads the lines of the head that came since it last looked, each held to its limit, and the whole to its own, as
    // they come. Returns the size of the head once it has come whole; a head past its limits is refused instead.
    std::optional<std::size_t> readHead();

    // What came is dropped, and nothing more is read: the request is answered with the refusal alone.
    std::nullopt_t refuseHead(const Rejection& answer);

    // Makes room for the body that the head announces, and false when the budget has none now. One larger than the
    // whole budget could never be answered, and is refused.
    bool afford(Framing& framing);

    // A body held back is read once there is room for it, or else dropped as it comes, and its client told to come
    // back. False while it waits on.
    bool admit(bool mayWait);

    // While its body comes: drops what came of it and what is still to come, and answers the request with the refusal
    // once it has all come.
    void refuseBody(const Rejection& refusal);

    bool isReceivingBody() const { return framing && framing->bodySize > 0 && !framing->refusal; }

    // Before the connection is closed to make room for others, its client is told to come back, as far as its socket
    // takes it now: its request may be on its way.
    void giveUp() const;

    // Before the reception lets go of a connection whose request has begun to come but will not come whole, its client
    // is told why, as far as its socket takes it now: the refusal decided while the request came, or else `otherwise`,
    // if there is one.
    void tellWhy(const Rejection* otherwise) const;

    // Takes the whole request off what was received.
    WholeRequest takeRequest();

    void wait() { deadline = std::chrono::steady_clock::now() + (received.empty() ? IDLE_TIME : REQUEST_TIME); }

    // Wakes the thread that writes its answer, which then fails.
    void cut();

    // How long its answer has waited for its client to read it, if it does.
    std::optional<std::chrono::nanoseconds> stalledFor() const {
        const auto since = stalledSince.load(std::memory_order_relaxed);
        return since == 0 ? std::nullopt
                          : std::optional(std::chrono::steady_clock::now().time_since_epoch() -
                                          std::chrono::nanoseconds(since));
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
    // The order in which the request being answered came, among all requests.
    quint64 arrival = 0;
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
            connection.deadline = std::chrono::steady_clock::now() + REQUEST_TIME;
        connection.receive({bytes.data(), std::size_t(count)});
        if (connection.progress() != Connection::Progress::Partial)
            break;
    }
    return true;
}

}  // namespace tidewheel::gateway
