#pragma once

// Stands between the application and its gateway, and holds the requests that a rule names, as a hung proxy or a
// half-down server would: the connection stays open and nothing is answered until the holds are released, when the
// held requests go on to the gateway and their late answers come back. Every other request passes at once.
//
// A rule is "probe" (the bare address), "amf" (every remoting call) or the name of a remoting call, as
// "account.retrieve". Each request gets a connection of its own to the gateway.

#include <QHostAddress>
#include <QTcpServer>

#include <memory>
#include <vector>

class QTcpSocket;

namespace tidewheel {

class HoldingProxy {
public:
    explicit HoldingProxy(quint16 gatewayPort);
    ~HoldingProxy();

    QString address() const;
    void hold(const QString& rule) { _rules.append(rule); }
    // Lets every held request go on.
    void release();

private:
    struct Exchange;

    void accept();
    void read(Exchange& exchange);
    bool isHeld(const QByteArray& head, const QByteArray& body) const;
    void pass(Exchange& exchange);
    void end(Exchange& exchange);

    quint16 _gatewayPort;
    QTcpServer _server;
    QStringList _rules;
    std::vector<std::unique_ptr<Exchange>> _exchanges;
};

}  // namespace tidewheel
