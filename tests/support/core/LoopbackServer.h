#pragma once

// A real HTTP server on a free loopback port, run by the test's own event loop, whose answers the test scripts.

#include "core/net/Amf.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace tidewheel {

// One request. It may be kept and answered later; one that is never answered stalls.
struct HttpExchange {
    void answer(const QByteArray& content, int status = 200) const;
    // Answers each call of a remoting request with what `result` gives for it.
    void answerCalls(const std::function<Value(const QString& operation, const Value& argument)>& result) const;
    // Closes the connection in the middle of an answer.
    void drop() const;
    // Closes the connection without a word of answer.
    void hangUp() const;

    Amf::Packet packet() const { return Amf::decodePacket(body); }

    QByteArray method;
    QString path;
    QByteArray contentType;
    QByteArray body;
    QPointer<QTcpSocket> socket;
};

class LoopbackServer {
public:
    using Handler = std::function<void(const HttpExchange&)>;

    // An address at which connections are refused.
    static QString deadAddress() { return "http://127.0.0.1:1"; }

    explicit LoopbackServer(Handler handler = {});

    // "http://127.0.0.1:port", without a final slash.
    QString address() const;
    void setHandler(Handler handler) { _handler = std::move(handler); }
    const QList<HttpExchange>& requests() const { return _requests; }

private:
    void receive(QTcpSocket* socket);

    QTcpServer _server;
    Handler _handler;
    QList<HttpExchange> _requests;
};

}  // namespace tidewheel
