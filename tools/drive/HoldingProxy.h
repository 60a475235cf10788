#pragma once

// Stands between the application and its gateway, and holds the requests that a rule names, as a hung proxy or a
// half-down server would: the connection stays open and nothing is answered until the holds are released, when the
// held requests go on to the gateway and their late answers come back. Every other request passes at once.
//
// A rule is "probe" (the bare address), "amf" (every remoting call) or the exact name of a call, as
// "account.retrieve", made over remoting or as JSON. A remoting request that batches a named call with others is
// split: the others go on to the gateway at once, and the held call at the release. Since one request has one answer,
// the application has theirs with the held call's, as from a gateway that is stuck on that call alone. Each request
// gets a connection of its own to the gateway.

#include "core/net/Amf.h"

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
    // The calls held now, in the order they came, "probe" for the probe.
    QStringList held() const;

private:
    struct Leg;
    struct Exchange;

    void accept();
    void read(Exchange& exchange);
    bool holds(const QString& call, bool isRemoting) const;
    void pass(Exchange& exchange, Leg& leg);
    void answerSplit(Exchange& exchange);
    void end(Exchange& exchange);

    quint16 _gatewayPort;
    QTcpServer _server;
    QStringList _rules;
    std::vector<std::unique_ptr<Exchange>> _exchanges;
};

}  // namespace tidewheel
