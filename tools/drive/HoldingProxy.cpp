#include "drive/HoldingProxy.h"

#include "core/core/Error.h"

#include <QTcpSocket>

namespace tidewheel {

struct HoldingProxy::Exchange {
    std::unique_ptr<QTcpSocket> application;
    std::unique_ptr<QTcpSocket> gateway;
    QByteArray received;
    QByteArray request;
    bool isHeld = false;
};

HoldingProxy::HoldingProxy(quint16 gatewayPort) : _gatewayPort(gatewayPort) {
    if (!_server.listen(QHostAddress::LocalHost))
        throw Error("The proxy cannot listen: " + _server.errorString());
    QObject::connect(&_server, &QTcpServer::newConnection, [this] { accept(); });
}

HoldingProxy::~HoldingProxy() {
    _server.close();
    for (auto& exchange : _exchanges) {
        exchange->application->disconnect();
        if (exchange->gateway)
            exchange->gateway->disconnect();
    }
}

QString HoldingProxy::address() const {
    return "http://127.0.0.1:" + QString::number(_server.serverPort());
}

void HoldingProxy::release() {
    _rules.clear();
    for (auto& exchange : _exchanges) {
        if (std::exchange(exchange->isHeld, false))
            pass(*exchange);
    }
}

void HoldingProxy::accept() {
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        auto& exchange = *_exchanges.emplace_back(new Exchange{.application = std::unique_ptr<QTcpSocket>(socket)});
        QObject::connect(socket, &QTcpSocket::readyRead, [this, &exchange] { read(exchange); });
        QObject::connect(socket, &QTcpSocket::disconnected, [this, &exchange] { end(exchange); });
        read(exchange);
    }
}

// One request a connection: the gateway is asked to close once it has answered, and so is the application.
void HoldingProxy::read(Exchange& exchange) {
    exchange.received += exchange.application->readAll();
    const qsizetype headEnd = exchange.received.indexOf("\r\n\r\n");
    if (!exchange.request.isEmpty() || headEnd < 0)
        return;
    QList<QByteArray> lines = exchange.received.first(headEnd).split('\n');
    qsizetype length = 0;
    lines.removeIf([&](const QByteArray& line) {
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.first(std::max(colon, qsizetype(0))).trimmed().toLower();
        if (name == "content-length")
            length = line.mid(colon + 1).trimmed().toLongLong();
        return name == "connection";
    });
    const QByteArray body = exchange.received.mid(headEnd + 4);
    if (body.size() < length)
        return;
    for (QByteArray& line : lines)
        line = line.trimmed();
    lines.append("Connection: close");
    const QByteArray head = lines.join("\r\n");
    exchange.request = head + "\r\n\r\n" + body;
    exchange.isHeld = isHeld(head, body);
    if (!exchange.isHeld)
        pass(exchange);
}

bool HoldingProxy::isHeld(const QByteArray& head, const QByteArray& body) const {
    const QByteArray requestLine = head.first(head.indexOf("\r\n"));
    const bool isProbe = requestLine.startsWith("GET / ");
    const bool isCall = requestLine.contains(" /amf/");
    return std::ranges::any_of(_rules, [&](const QString& rule) {
        if (rule == "probe" || rule == "amf")
            return rule == "probe" ? isProbe : isCall;
        return isCall && body.contains(rule.toUtf8());
    });
}

void HoldingProxy::pass(Exchange& exchange) {
    exchange.gateway = std::make_unique<QTcpSocket>();
    QTcpSocket& gateway = *exchange.gateway;
    QTcpSocket& application = *exchange.application;
    QObject::connect(&gateway, &QTcpSocket::connected, [&] { gateway.write(exchange.request); });
    QObject::connect(&gateway, &QTcpSocket::readyRead, [&] { application.write(gateway.readAll()); });
    QObject::connect(&gateway, &QTcpSocket::disconnected, [&] { application.disconnectFromHost(); });
    QObject::connect(&gateway, &QTcpSocket::errorOccurred, [&](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError)
            application.abort();
    });
    gateway.connectToHost(QHostAddress::LocalHost, _gatewayPort);
}

// Qt may still be inside one of the exchange's sockets, so they are let go of later.
void HoldingProxy::end(Exchange& exchange) {
    const auto found = std::ranges::find_if(_exchanges, [&](const auto& held) { return held.get() == &exchange; });
    if (found == _exchanges.end())
        return;
    exchange.application->disconnect();
    exchange.application.release()->deleteLater();
    if (exchange.gateway) {
        exchange.gateway->disconnect();
        exchange.gateway->abort();
        exchange.gateway.release()->deleteLater();
    }
    _exchanges.erase(found);
}

}  // namespace tidewheel
