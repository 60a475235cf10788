#pragma once

// The real gateway, started on an empty data folder, and a relay that puts faults between it and a client.

#include "core/core/EventDispatcher.h"
#include "gateway/GatewayProcess.h"
#include "support/core/LoopbackServer.h"

#include <QTemporaryDir>

namespace tidewheel {

class LocalGateway : private QTemporaryDir, public gateway::GatewayProcess {
public:
    // Without an error file, what it logs goes to this program's standard error.
    explicit LocalGateway(const QString& errorFile = {}) : GatewayProcess(path(), errorFile) { start(); }

    QString dataFolder() const { return path(); }

    // Calls an operation as another client would, and waits on the virtual clock for the answer's "execution": a
    // record with "data" or "error". The application key is added to the parameters.
    Value call(const QString& operation, const Value& parameters) const;
    static QString applicationKey();
};

// Give the client this address in place of the gateway's.
class GatewayRelay {
public:
    enum class Fate {
        Passed,
        Unavailable,    // answered with status 503
        Stalled,        // never answered
        Held,           // passed on only at release()
        AnswerDropped,  // the gateway acts on it, but its answer is cut off
        Unanswered,     // the gateway acts on it, but the connection closes before a word of its answer
    };

    explicit GatewayRelay(QString gatewayAddress);

    QString address() const { return _server.address(); }
    const QList<HttpExchange>& requests() const { return _server.requests(); }
    // The operations of every remoting request so far, in order.
    QStringList operations() const;

    std::function<Fate(const HttpExchange&)> fate = [](const HttpExchange&) { return Fate::Passed; };

    // Passes on the requests held so far.
    void release();
    // Runs the virtual clock until the condition holds, false after `limit` milliseconds. Time runs no faster than real
    // time while other requests are on the wire, and skips ahead while only those that the relay keeps waiting are.
    bool runUntil(const std::function<bool()>& condition, double limit) const;

private:
    void relay(const HttpExchange& exchange);
    void pass(const HttpExchange& exchange, Fate fate);

    // How many requests it keeps waiting on purpose, which may still be awaited.
    int keptWaiting() const;

    QString _gatewayAddress;
    Ref<EventDispatcher> _owner = make<EventDispatcher>();
    LoopbackServer _server;
    QList<HttpExchange> _held;
    QList<HttpExchange> _stalled;
};

}  // namespace tidewheel
