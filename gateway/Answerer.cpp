/*
 * Turns a request already held in memory into calls on the gateway, and writes the answers to the
 * client's socket. Control enters at answer, which lends the connection and its stream to the
 * thread through two thread-local pointers and has the library parse the request. The library then
 * calls the handlers set up in the constructor, on the same thread, and the one for posts finds
 * the connection through those pointers. They are valid only during that call, so a request must
 * be handled on one thread from start to end.
 */
#include "gateway/Answerer.h"

#include "gateway/Gateway.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>

namespace tidewheel::gateway {
namespace {

// How long a client may leave its answer unread, from one write of it to the next.
constexpr auto ANSWER_TIME = 10s;

// Serves both ends of the connection, as getpeername and getsockname take the same arguments.
// Reads IPv4 addresses; when the query fails, ip and port keep what the caller put in them.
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

// The connection whose request this thread answers, and its stream.
thread_local Connection* answering = nullptr;
thread_local const RequestStream* answeringStream = nullptr;

}  // namespace

// Copies what is left, up to size, and moves on: with 20 bytes left and 64 asked for, it returns
// 20, and 0 from then on, which marks the end.
ssize_t RequestStream::read(char* bytes, size_t size) {
    const std::size_t count = std::min(size, _request.bytes.size() - _read);
    std::copy_n(_request.bytes.data() + _read, count, bytes);
    _read += count;
    return ssize_t(count);
}

// May send only part of the bytes, and returns how many went. A full socket is waited for and
// tried again; other errors go back to the caller as -1.
ssize_t RequestStream::write(const char* bytes, size_t size) {
    for (;;) {
        // Without this flag, writing to a client that has closed would raise SIGPIPE, which by
        // default ends the whole process.
        const ssize_t sent = ::send(_socket, bytes, size, MSG_NOSIGNAL);
        if (sent >= 0)
            _stalledSince.store(0, std::memory_order_relaxed);
        if (sent >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return sent;
        // Stores only the start of a stall: a retry that fails again finds it set and leaves it,
        // and any successful send puts it back to 0.
        if (_stalledSince.load(std::memory_order_relaxed) == 0)
            _stalledSince.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_relaxed);
        if (!waitToWrite())
            return sent;
    }
}

void RequestStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    describe(::getpeername, _socket, ip, port);
}

void RequestStream::get_local_ip_and_port(std::string& ip, int& port) const {
    describe(::getsockname, _socket, ip, port);
}

// False when the time runs out, 10,000 ms here, and also when the connection has failed or hung
// up, even if it counts as writable.
bool RequestStream::waitToWrite() const {
    pollfd polled{.fd = _socket, .events = POLLOUT};
    constexpr int WAIT = std::chrono::milliseconds(ANSWER_TIME).count();
    return ::poll(&polled, 1, WAIT) > 0 && (polled.revents & POLLOUT) && !(polled.revents & (POLLERR | POLLHUP));
}

Answerer::Answerer(Gateway& gateway) {
    Get("/.*", [&gateway](const httplib::Request& request, httplib::Response& response) {
        send(response, gateway.get(QString::fromStdString(request.path),
                                   QString::fromStdString(request.get_param_value("lang"))));
    });
    // A body is read as a content, which the handler takes from the stream rather than from the library's copy;
    // an empty one is no content.
    const auto post = [&gateway](const httplib::Request& request, httplib::Response& response) {
        Connection& connection = *answering;
        // Declared outside the try block, so that the account stays at work in the budget while a
        // refusal is written, and leaves it on every way out.
        const Budget::AtWork atWork(connection.account);
        try {
            send(response, gateway.post(QString::fromStdString(request.path), answeringStream->body(),
                                        &connection.account, connection.arrival));
        } catch (const OverBudget& over) {
            refuse(request, response, over.everFits() ? UNAVAILABLE : TOO_LARGE);
        }
    };
    Post("/.*", post);
    Post("/.*", [post](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader&) {
        post(request, response);
    });
    // The library limits only a body whose length is announced.
    set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        const bool announced = request.has_header("Content-Length") && !request.has_header("Transfer-Encoding") &&
                               !request.has_header("Content-Encoding");
        if (request.method == "GET" || request.method == "HEAD" || announced)
            return httplib::Server::HandlerResponse::Unhandled;
        // 411 is "Length Required": the request is answered here and never reaches a handler.
        response.status = 411;
        return httplib::Server::HandlerResponse::Handled;
    });
}

bool Answerer::answer(Connection& connection, RequestStream& stream) {
    if (connection.refusal) {
        // A connection already refused gets its prepared answer as it stands, with no parsing, and
        // is then closed.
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
    // Reads closeAfter again, since refuse may have set it while the request was being processed.
    return goesOn && !closed && !connection.closeAfter;
}

void Answerer::send(httplib::Response& response, gateway::Response answer) {
    response.status = answer.status;
    response.body.assign(answer.body.constData(), std::size_t(answer.body.size()));
    // Lets go of the gateway's body as soon as it is copied, rather than at the end of the
    // function.
    answer.body = {};
    response.set_header("Content-Type", answer.contentType.toStdString());
}

void Answerer::refuse(const httplib::Request& request, httplib::Response& response, const Rejection& refusal) {
    // The library says so itself when it was to close anyway.
    if (!std::exchange(answering->closeAfter, true) && request.get_header_value("Connection") != "close")
        response.set_header("Connection", "close");
    // Only a refusal that passes with time invites the client to come back; for one that does not,
    // trying again would be useless.
    if (refusal.passes)
        response.set_header("Retry-After", retryAfter());
    response.status = refusal.status;
    response.set_content(std::string(refusal.text), "text/plain");
}

}  // namespace tidewheel::gateway
