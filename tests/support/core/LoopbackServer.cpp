/*
 * Gathers what arrives on a socket until a whole request is there, records it, and hands it to the
 * handler. The handler may answer at once or keep the exchange for later. An answer closes its
 * connection, and one given after the client has gone does nothing.
 */
#include "support/core/LoopbackServer.h"

#include <QNetworkProxy>

namespace tidewheel {
namespace {

// The length is separate from the content so that drop() can promise more than it sends.
void sendAndClose(QTcpSocket* socket, int status, qsizetype length, const QByteArray& content) {
    if (!socket || socket->state() != QTcpSocket::ConnectedState)
        return;
    socket->write("HTTP/1.1 " + QByteArray::number(status) + " Status\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(length) + "\r\n\r\n" + content);
    // Qt sends the bytes still waiting to be written before it closes the socket.
    socket->disconnectFromHost();
}

// The name must be in lower case: "content-length" finds "Content-Length: 12" and gives "12". A
// missing header gives an empty array.
QByteArray headerValue(const QByteArray& head, const QByteArray& name) {
    for (const QByteArray& line : head.split('\n')) {
        if (line.toLower().startsWith(name + ':'))
            return line.sliced(name.size() + 1).trimmed();
    }
    return {};
}

}  // namespace

void HttpExchange::answer(const QByteArray& content, int status) const {
    sendAndClose(socket, status, content.size(), content);
}

void HttpExchange::answerCalls(const std::function<Value(const QString&, const Value&)>& result) const {
    Amf::Packet answers;
    for (const Amf::Message& call : packet().messages)
        answers.messages.append(
            {.target = call.response + "/onResult", .value = result(call.target, call.value.at(0))});
    answer(Amf::encodePacket(answers));
}

void HttpExchange::drop() const {
    // Three bytes of a promised 1000 arrive, so the client can tell that the answer is incomplete.
    sendAndClose(socket, 200, 1000, "cut");
}

void HttpExchange::hangUp() const {
    if (socket)
        socket->disconnectFromHost();
}

LoopbackServer::LoopbackServer(Handler handler) : _handler(std::move(handler)) {
    _server.setProxy(QNetworkProxy::NoProxy);
    _server.listen(QHostAddress::LocalHost);
    QObject::connect(&_server, &QTcpServer::newConnection, [this] {
        // One signal may stand for several connections, hence the loop.
        while (QTcpSocket* socket = _server.nextPendingConnection())
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { receive(socket); });
    });
}

QString LoopbackServer::address() const {
    return "http://127.0.0.1:" + QString::number(_server.serverPort());
}

void LoopbackServer::receive(QTcpSocket* socket) {
    // Peeking leaves a partial request in the socket, so the next readyRead sees it again from its
    // start.
    const QByteArray received = socket->peek(socket->bytesAvailable());
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    const QByteArray head = received.first(headEnd);
    const QByteArray body = received.sliced(headEnd + 4);
    // Without a content-length the conversion gives 0, and the request is complete at the end of
    // its head.
    if (body.size() < headerValue(head, "content-length").toLongLong())
        return;

    socket->readAll();
    const QByteArrayList words = head.split(' ');
    const HttpExchange exchange{words.value(0), words.value(1), headerValue(head, "content-type"), body, socket};
    _requests.append(exchange);
    // The handler runs from a copy, since it may call setHandler() and so replace itself while
    // running.
    if (const Handler handler = _handler)
        handler(exchange);
}

}  // namespace tidewheel
