/*
 * Gathers the bytes of an HTTP connection into whole requests, within the memory that its account
 * may hold. Bytes go in through receive(); progress() then finds the end of the head, reads from
 * it how the body is framed, asks the budget for room and tells whether the request is whole,
 * partial or held back. One held back goes on once admit() has found room or refused its body.
 * takeRequest() hands a whole request over and clears the framing, so that bytes already received
 * behind it begin the next.
 */
#include "gateway/Connection.h"

#include <httplib.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <random>
#include <thread>

namespace tidewheel::gateway {
namespace {

constexpr std::size_t LARGEST_REQUEST = 16 << 20;
constexpr std::size_t LARGEST_HEAD = 64 << 10;
// The library's own limits, with their line ends: a request line past the first is refused as too long an address, any
// other line past the second as too large a head.
constexpr std::size_t LONGEST_REQUEST_LINE = CPPHTTPLIB_REQUEST_URI_MAX_LENGTH;
constexpr std::size_t LONGEST_HEAD_LINE = CPPHTTPLIB_HEADER_MAX_LENGTH;
constexpr int MOST_REQUESTS_PER_CONNECTION = 1000;

bool equalsWithoutCase(std::string_view text, std::string_view other) {
    return std::equal(text.begin(), text.end(), other.begin(), other.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// `head` must include its closing empty line, as readHead() measures it: the searches for line
// ends do not check for failure.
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
            // Offset and length with the line end, for takeRequest() to cut out: `Range:
            // bytes=0-1` has 16 characters and is kept as 18.
            framing.ranges.emplace_back(lineStart, start - lineStart);
        }
    }
    // With a length that is malformed, such as `12x`, or given twice, or with a transfer encoding,
    // where the body ends is not known. The request is taken to have none, and the connection is
    // marked to close.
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

}  // namespace

std::string retryAfter() {
    // Each thread has its own generator, which needs no lock; the thread's id in the seed sets
    // apart threads that start at the same moment.
    thread_local std::minstd_rand random(unsigned(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                                  std::hash<std::thread::id>()(std::this_thread::get_id())));
    return std::to_string(std::uniform_int_distribution(1, 4)(random));
}

Connection::~Connection() {
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

void Connection::receive(std::string_view bytes) {
    const Charging charging(&account);
    // What is to be dropped comes first: with 100 bytes left to drop, a piece of 150 leaves its
    // last 50 to be appended.
    if (framing && dropping > 0) {
        const std::size_t count = std::min(dropping, bytes.size());
        dropping -= count;
        bytes.remove_prefix(count);
    }
    received.append(bytes);
}

Connection::Progress Connection::progress() {
    const Charging charging(&account);
    if (!framing) {
        const std::optional<std::size_t> headSize = readHead();
        // readHead() returns nothing both when more must come and when it refuses the head; only a
        // refusal sets the framing.
        if (!headSize)
            return framing ? Progress::Whole : Progress::Partial;
        framing = frameOf(std::string_view(received).substr(0, *headSize));
        // A large body waits behind one that waits already, even when there is room for it alone.
        heldBack = (framing->bodySize >= LARGE_BODY && account.budget().largeBodyWaits()) || !afford(*framing);
        dropping = framing->dropped;
        // Body bytes that came along with the head go through receive() again, now that `dropping`
        // is set, so that the start of a refused body is dropped too.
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

// `lineStart` lasts from call to call, so that lines already read are not searched again. For `GET
// / HTTP/1.1` and an empty line, it moves to 16, then to 18, which is returned as the head's size
// while `lineStart` goes back to 0 for the next request.
std::optional<std::size_t> Connection::readHead() {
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

std::nullopt_t Connection::refuseHead(const Rejection& answer) {
    received = {};
    lineStart = 0;
    framing = Framing{.closeAfter = true, .refusal = &answer};
    return std::nullopt;
}

bool Connection::afford(Framing& framing) {
    const auto whole = qint64(framing.headSize + framing.bodySize);
    if (framing.bodySize == 0)
        return true;
    // Waiting could not help a request larger than the whole budget. True here means only that
    // there is nothing to wait for.
    if (whole > account.budget().limit()) {
        framing.dropped = framing.bodySize;
        framing.bodySize = 0;
        framing.refusal = &TOO_LARGE;
        return true;
    }
    // The buffer's capacity is already counted, so only the growth is asked for: a head of 500 and
    // a body of 100000 in a buffer of 1000 ask for 99500. Reserving it all at once then spares the
    // body's appends from growing the buffer step by step.
    if (!account.makeRoom(whole - qint64(received.capacity())))
        return false;
    received.reserve(std::size_t(whole));
    return true;
}

bool Connection::admit(bool mayWait) {
    const Charging charging(&account);
    if (afford(*framing)) {
        heldBack = false;
    } else if (!mayWait) {
        refuseBody(UNAVAILABLE);
        heldBack = false;
    }
    // The time to send the body starts only now, so that the wait for room does not use it up.
    if (!heldBack)
        deadline = std::chrono::steady_clock::now() + REQUEST_TIME;
    return !heldBack;
}

void Connection::refuseBody(const Rejection& refusal) {
    const Charging charging(&account);
    // The part of the body still to come, worked out before the sizes change: a head of 400 and a
    // body of 100000, with 10400 received, leave 90000 to drop.
    dropping = framing->headSize + framing->bodySize - received.size();
    framing->bodySize = 0;
    framing->closeAfter = true;
    framing->refusal = &refusal;
    received.resize(framing->headSize);
    received.shrink_to_fit();
}

void Rejection::sendTo(int socket) const {
    const std::string answer = bytes();
    ::send(socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void Connection::giveUp() const {
    UNAVAILABLE.sendTo(socket);
}

// A refusal already found goes before `otherwise`. A connection on which no request has begun is
// told nothing.
void Connection::tellWhy(const Rejection* otherwise) const {
    const Rejection* reason = framing && framing->refusal ? framing->refusal : otherwise;
    if (reason && (framing || !received.empty()))
        reason->sendTo(socket);
}

WholeRequest Connection::takeRequest() {
    const Charging charging(&account);
    const std::size_t size = framing->headSize + framing->bodySize;
    WholeRequest request{.bytes = {}, .bodyStart = framing->headSize};
    // Without bytes of a next request behind it, the buffer is handed over whole rather than
    // copied.
    if (received.size() == size) {
        request.bytes = std::exchange(received, {});
    } else {
        request.bytes = received.substr(0, size);
        received.erase(0, size);
    }
    // Cut from the last to the first, so that the offsets of those before stay right. The body
    // moves up with each cut: from 300 to 282 for a line of 18.
    for (auto range = framing->ranges.rbegin(); range != framing->ranges.rend(); ++range) {
        request.bytes.erase(range->first, range->second);
        request.bodyStart -= range->second;
    }
    account.giveBackRoom();
    // Both are read from the framing before it is reset. The count goes up only when nothing else
    // closes the connection, and the thousandth request closes it.
    refusal = framing->refusal;
    closeAfter = ended || framing->closeAfter || refusal || ++answered >= MOST_REQUESTS_PER_CONNECTION;
    framing.reset();
    continued = false;
    return request;
}

// The descriptor stays open until the destructor, so that its number cannot pass to another
// connection while this one still uses it.
void Connection::cut() {
    ::shutdown(socket, SHUT_RDWR);
    isCut = true;
}

}  // namespace tidewheel::gateway
