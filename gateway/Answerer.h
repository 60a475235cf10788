#pragma once

// Answers the requests that the reception has read whole: the HTTP library parses each from memory, routes it to the
// gateway and writes its answer straight to the client's socket, on the thread that answers it.

#include "gateway/Connection.h"

#include <QByteArray>

#include <httplib.h>

namespace tidewheel::gateway {

class Gateway;
struct Response;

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

    ssize_t read(char* bytes, size_t size) override;
    ssize_t write(const char* bytes, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return _socket; }

private:
    bool waitToWrite() const;

    const int _socket;
    std::atomic<std::chrono::nanoseconds::rep>& _stalledSince;
    const WholeRequest _request;
    std::size_t _read = 0;
};

// The library's parsing of requests, routing and writing of answers, fed with requests that have come whole.
class Answerer : public httplib::Server {
public:
    explicit Answerer(Gateway& gateway);

    // False when the connection must close.
    bool answer(Connection& connection, RequestStream& stream);

private:
    // The library's copy of the answer is made before the answer is dropped, so for a moment the answer is held twice.
    static void send(httplib::Response& response, gateway::Response answer);

    // A request whose values or answer would pass the budget, given back once what it held is freed.
    static void refuse(const httplib::Request& request, httplib::Response& response, const Rejection& refusal);
};

}  // namespace tidewheel::gateway
