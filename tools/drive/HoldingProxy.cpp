/*
 * Relays HTTP requests from the application to the gateway, driven by the signals of Qt's sockets.
 * accept() opens an Exchange for a connection, read() gathers its request and turns it into one
 * Leg or two, and pass() connects a Leg to the gateway, at once or when release() comes. A lone
 * Leg streams its answer straight back; the Legs of a split request collect theirs until
 * answerSplit() can merge them. When the application's socket disconnects, end() drops the
 * exchange.
 */
#include "drive/HoldingProxy.h"

#include "core/core/Error.h"

#include <QTcpSocket>

namespace tidewheel {

// One request to the gateway: a whole request of the application's, or the part of a split one.
struct HoldingProxy::Leg {
    QByteArray request;
    QStringList calls;
    bool isHeld = false;
    // Empty until pass() connects it, so a held Leg has no socket.
    std::unique_ptr<QTcpSocket> gateway;
    QByteArray answer;
    bool hasEnded = false;
};

// Exchanges and Legs live behind unique_ptr because the socket handlers keep references to them,
// which must stay valid while the vectors grow.
struct HoldingProxy::Exchange {
    std::unique_ptr<QTcpSocket> application;
    QByteArray received;
    // One, or for a split request, the calls passed at once and those held.
    std::vector<std::unique_ptr<Leg>> legs;
    // The calls of a split request, in the order that its answer keeps.
    QList<Amf::Message> calls;

    bool isSplit() const { return legs.size() > 1; }
};

namespace {

// The lines of a head without the ones that say how long the body is.
QList<QByteArray> headLines(const QByteArray& head) {
    QList<QByteArray> lines = head.split('\n');
    // A line without a colon, such as the request line, has an empty name here and is kept.
    lines.removeIf([](const QByteArray& line) {
        return line.first(std::max(line.indexOf(':'), qsizetype(0))).trimmed().toLower() == "content-length";
    });
    // Splitting at "\n" leaves a "\r" at the end of a line; messageOf() puts the full line ends
    // back.
    for (QByteArray& line : lines)
        line = line.trimmed();
    return lines;
}

// The length is counted from the body given, so a re-encoded part or a merged answer carries its
// own.
QByteArray messageOf(const QList<QByteArray>& lines, const QByteArray& body) {
    return lines.join("\r\n") + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QStringList targetsOf(const QList<Amf::Message>& messages) {
    QStringList targets;
    for (const Amf::Message& message : messages)
        targets.append(message.target);
    return targets;
}

}  // namespace

// No port is given, so the system picks a free one, which address() reports. The gateway is not
// contacted until a request passes.
HoldingProxy::HoldingProxy(quint16 gatewayPort) : _gatewayPort(gatewayPort) {
    if (!_server.listen(QHostAddress::LocalHost))
        throw Error("The proxy cannot listen: " + _server.errorString());
    QObject::connect(&_server, &QTcpServer::newConnection, [this] { accept(); });
}

HoldingProxy::~HoldingProxy() {
    _server.close();
    // A connected socket emits disconnected as it is deleted. The handlers are cut off first, or
    // end() would change _exchanges while it is being destroyed.
    for (auto& exchange : _exchanges) {
        exchange->application->disconnect();
        for (auto& leg : exchange->legs) {
            if (leg->gateway)
                leg->gateway->disconnect();
        }
    }
}

QString HoldingProxy::address() const {
    return "http://127.0.0.1:" + QString::number(_server.serverPort());
}

void HoldingProxy::release() {
    // The rules go first, so requests read from now on pass at once. Clearing isHeld keeps a
    // second release from passing a Leg twice.
    _rules.clear();
    for (auto& exchange : _exchanges) {
        for (auto& leg : exchange->legs) {
            if (std::exchange(leg->isHeld, false))
                pass(*exchange, *leg);
        }
    }
}

QStringList HoldingProxy::held() const {
    QStringList calls;
    // A request still being received has no legs yet and does not appear.
    for (const auto& exchange : _exchanges) {
        for (const auto& leg : exchange->legs) {
            if (leg->isHeld)
                calls += leg->calls;
        }
    }
    return calls;
}

void HoldingProxy::accept() {
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        auto& exchange = *_exchanges.emplace_back(new Exchange{.application = std::unique_ptr<QTcpSocket>(socket)});
        QObject::connect(socket, &QTcpSocket::readyRead, [this, &exchange] { read(exchange); });
        QObject::connect(socket, &QTcpSocket::disconnected, [this, &exchange] { end(exchange); });
        // Bytes may have come before readyRead was connected, so what is already there is read
        // now.
        read(exchange);
    }
}

// One request a connection: the gateway is asked to close once it has answered, and so is the application.
void HoldingProxy::read(Exchange& exchange) {
    exchange.received += exchange.application->readAll();
    const qsizetype headEnd = exchange.received.indexOf("\r\n\r\n");
    if (!exchange.legs.empty() || headEnd < 0)
        return;
    QList<QByteArray> lines = exchange.received.first(headEnd).split('\n');
    // Without a Content-Length this stays 0, and the request is complete as soon as its head is.
    qsizetype length = 0;
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (line.first(std::max(colon, qsizetype(0))).trimmed().toLower() == "content-length")
            length = line.mid(colon + 1).trimmed().toLongLong();
    }
    const QByteArray body = exchange.received.mid(headEnd + 4);
    if (body.size() < length)
        return;
    lines = headLines(exchange.received.first(headEnd));
    lines.removeIf([](const QByteArray& line) { return line.toLower().startsWith("connection:"); });
    // With this the end of an answer shows as a disconnect, which the handlers in pass() wait for.
    lines.append("Connection: close");
    const auto leg = [&](const QByteArray& part, QStringList calls, bool isHeld) {
        exchange.legs.push_back(
            std::make_unique<Leg>(Leg{.request = messageOf(lines, part), .calls = std::move(calls), .isHeld = isHeld}));
    };

    // As the gateway reads them: the path names a JSON call, and a remoting packet its own calls.
    const QList<QByteArray> requestLine = lines.first().split(' ');
    // "/account/retrieve?x=1" becomes "account.retrieve".
    const QString path = QString::fromUtf8(requestLine.value(1)).section('?', 0, 0);
    const QString operation = path.split('/', Qt::SkipEmptyParts).join('.');
    if (requestLine.value(0) != "POST") {
        const bool isProbe = requestLine.value(0) == "GET" && requestLine.value(1) == "/";
        leg(body, isProbe ? QStringList{"probe"} : QStringList{}, isProbe && _rules.contains("probe"));
    } else if (operation != "amf") {
        leg(body, {operation}, holds(operation, false));
    } else {
        try {
            const Amf::Packet packet = Amf::decodePacket(body);
            Amf::Packet held{.headers = packet.headers}, passed{.headers = packet.headers};
            // With a rule for one call in a batch of three, one is held and two pass. Under "amf"
            // all three are held, so nothing is split.
            for (const Amf::Message& call : packet.messages)
                (holds(call.target, true) ? held : passed).messages.append(call);
            // Unless both sides have calls, the body goes on unchanged in one Leg. A packet
            // without calls is held by "amf" alone.
            if (held.messages.isEmpty() || passed.messages.isEmpty()) {
                leg(body, targetsOf(packet.messages),
                    passed.messages.isEmpty() && (!held.messages.isEmpty() || holds({}, true)));
            } else {
                exchange.calls = packet.messages;
                leg(Amf::encodePacket(passed), targetsOf(passed.messages), false);
                leg(Amf::encodePacket(held), targetsOf(held.messages), true);
            }
        } catch (const Error&) {
            // A body that does not decode is forwarded as it came, and held() lists it as "amf".
            leg(body, {"amf"}, holds({}, true));
        }
    }
    // Passing starts once all legs are in place, since the handlers ask isSplit() what to do with
    // an answer.
    for (auto& each : exchange.legs) {
        if (!each->isHeld)
            pass(exchange, *each);
    }
}

// A call is held by its exact name, and every remoting call by "amf"; with no name, whether all remoting calls are.
bool HoldingProxy::holds(const QString& call, bool isRemoting) const {
    return std::ranges::any_of(_rules, [&](const QString& rule) {
        return (isRemoting && rule == "amf") || (!call.isEmpty() && rule == call);
    });
}

void HoldingProxy::pass(Exchange& exchange, Leg& leg) {
    leg.gateway = std::make_unique<QTcpSocket>();
    QTcpSocket& gateway = *leg.gateway;
    QTcpSocket& application = *exchange.application;
    QObject::connect(&gateway, &QTcpSocket::connected, [&] { gateway.write(leg.request); });
    QObject::connect(&gateway, &QTcpSocket::readyRead, [&] {
        if (exchange.isSplit())
            leg.answer += gateway.readAll();
        else
            application.write(gateway.readAll());
    });
    QObject::connect(&gateway, &QTcpSocket::disconnected, [&, this] {
        if (!exchange.isSplit())
            return application.disconnectFromHost();
        leg.answer += gateway.readAll();
        leg.hasEnded = true;
        answerSplit(exchange);
    });
    // The gateway closing the connection is the normal end. Any other error, such as a refused
    // connection, breaks the application's connection too; abort() can run end() and destroy the
    // exchange, so nothing may follow it.
    QObject::connect(&gateway, &QTcpSocket::errorOccurred, [&](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError)
            application.abort();
    });
    gateway.connectToHost(QHostAddress::LocalHost, _gatewayPort);
}

// Once both parts are answered, the application has one answer, with its calls' answers in the order of the calls. A
// part that failed as a whole answers for the request.
void HoldingProxy::answerSplit(Exchange& exchange) {
    if (!std::ranges::all_of(exchange.legs, [](const auto& leg) { return leg->hasEnded; }))
        return;
    QTcpSocket& application = *exchange.application;
    QList<QByteArray> head;
    Amf::Packet answer;
    for (const auto& leg : exchange.legs) {
        const qsizetype headEnd = leg->answer.indexOf("\r\n\r\n");
        try {
            // The second word of "HTTP/1.1 200 OK" is the status. Another status, a missing head
            // and a body that does not decode all end in the catch, which sends that part's answer
            // as it is.
            if (headEnd < 0 || leg->answer.first(headEnd).split(' ').value(1) != "200")
                throw Error("not answered");
            answer.messages += Amf::decodePacket(leg->answer.mid(headEnd + 4)).messages;
        } catch (const Error&) {
            application.write(leg->answer);
            return application.disconnectFromHost();
        }
        if (head.isEmpty())
            head = headLines(leg->answer.first(headEnd));
    }
    // An answer to the call with response "/1" is addressed to "/1/onResult"; the added slash
    // keeps "/10/onResult" from matching. An answer that fits no call sorts last.
    const auto order = [&](const Amf::Message& message) {
        return std::ranges::find_if(
                   exchange.calls,
                   [&](const Amf::Message& call) { return message.target.startsWith(call.response + '/'); }) -
               exchange.calls.begin();
    };
    std::ranges::stable_sort(answer.messages, {}, order);
    application.write(messageOf(head, Amf::encodePacket(answer)));
    application.disconnectFromHost();
}

// Qt may still be inside one of the exchange's sockets, so they are let go of later.
void HoldingProxy::end(Exchange& exchange) {
    const auto found = std::ranges::find_if(_exchanges, [&](const auto& held) { return held.get() == &exchange; });
    if (found == _exchanges.end())
        return;
    // The signals are cut before the sockets are aborted, since abort() would otherwise call back
    // into this exchange. A Leg still held has no gateway socket, so its request is dropped
    // unsent.
    exchange.application->disconnect();
    exchange.application.release()->deleteLater();
    for (auto& leg : exchange.legs) {
        if (leg->gateway) {
            leg->gateway->disconnect();
            leg->gateway->abort();
            leg->gateway.release()->deleteLater();
        }
    }
    _exchanges.erase(found);
}

}  // namespace tidewheel
