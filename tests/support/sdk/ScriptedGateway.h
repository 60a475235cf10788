#pragma once

// A gateway on a loopback port whose answers a test scripts. It speaks remoting and JSON, and answers the probe.

#include "support/core/LoopbackServer.h"

#include <QHash>

namespace tidewheel {

class ScriptedGateway {
public:
    enum class Condition {
        Up,
        // Closes every connection without an answer.
        Down,
        // Answers with HTTP status 503.
        Unavailable,
        // Answers with a page that is neither AMF nor JSON.
        Garbled,
        // Holds every request until `release`.
        Stalled,
    };

    struct Call {
        QString action;
        Value request;
        // A record; empty over JSON.
        Value headers;
        bool overJson = false;
    };

    // Gives the whole envelope for a request record.
    using Script = std::function<Value(const Value& request)>;

    static Value success(const Value& data);
    static Value refusal(const QString& errorType);

    ScriptedGateway();

    QString address() const { return _server.address(); }

    // An operation that is not scripted is refused.
    void script(const QString& action, Script script) { _scripts.insert(action, std::move(script)); }
    void answer(const QString& action, const Value& data = Value::record());
    void refuse(const QString& action, const QString& errorType);

    void setCondition(Condition condition) { _condition = _probeCondition = condition; }
    // The probe still finds the gateway up.
    void setConditionForCalls(Condition condition);
    int stalledRequests() const { return int(_stalled.size()); }
    // Brings the gateway up and answers what it held.
    void release();

    // The calls that were answered, in order.
    const QList<Call>& calls() const { return _calls; }
    QList<Call> calls(const QString& action) const;
    QStringList actions() const;
    void forgetCalls() { _calls.clear(); }
    // Every HTTP request, whatever became of it.
    const QList<HttpExchange>& requests() const { return _server.requests(); }

private:
    void receive(const HttpExchange& exchange);
    void serve(const HttpExchange& exchange);
    Value run(const Call& call);

    LoopbackServer _server;
    QHash<QString, Script> _scripts;
    QList<Call> _calls;
    QList<HttpExchange> _stalled;
    Condition _condition = Condition::Up;
    Condition _probeCondition = Condition::Up;
};

}  // namespace tidewheel
