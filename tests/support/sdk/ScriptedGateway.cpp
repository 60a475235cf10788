/*
 * Plays the server's side of the platform's calls. Each HTTP request enters `receive`, where the
 * current condition decides whether it is spoiled, held or passed to `serve`. `serve` unpacks
 * remoting or JSON, and both end in `run`, so one script answers either protocol. Requests that
 * never get as far as `run` are missing from `calls`, but not from `requests`.
 */
#include "support/sdk/ScriptedGateway.h"

#include "core/core/Json.h"

namespace tidewheel {

Value ScriptedGateway::success(const Value& data) {
    return Value::record({{"type", "Success"}, {"execution", Value::record({{"data", data}})}});
}

Value ScriptedGateway::refusal(const QString& errorType) {
    const Value error = Value::record({{"type", errorType}, {"message", "Refused"}});
    return Value::record({{"type", "Error"}, {"execution", Value::record({{"error", error}})}});
}

ScriptedGateway::ScriptedGateway() : _server([this](const HttpExchange& exchange) { receive(exchange); }) {}

void ScriptedGateway::answer(const QString& action, const Value& data) {
    script(action, [data](const Value&) { return success(data); });
}

void ScriptedGateway::refuse(const QString& action, const QString& errorType) {
    script(action, [errorType](const Value&) { return refusal(errorType); });
}

void ScriptedGateway::setConditionForCalls(Condition condition) {
    _condition = condition;
    _probeCondition = Condition::Up;
}

void ScriptedGateway::release() {
    // Goes first, so that requests arriving from now on are not held. The list is emptied before
    // it is served, and a second `release` answers nothing twice.
    setCondition(Condition::Up);
    for (const HttpExchange& exchange : std::exchange(_stalled, {}))
        serve(exchange);
}

QList<ScriptedGateway::Call> ScriptedGateway::calls(const QString& action) const {
    QList<Call> matching = _calls;
    matching.removeIf([&](const Call& call) { return call.action != action; });
    return matching;
}

QStringList ScriptedGateway::actions() const {
    QStringList names;
    for (const Call& call : _calls)
        names.append(call.action);
    return names;
}

void ScriptedGateway::receive(const HttpExchange& exchange) {
    // A GET is taken for the probe and has a condition of its own, which lets the probe succeed
    // while calls fail.
    switch (exchange.method == "GET" ? _probeCondition : _condition) {
    case Condition::Up:
        return serve(exchange);
    case Condition::Down:
        return exchange.drop();
    case Condition::Unavailable:
        return exchange.answer({}, 503);
    case Condition::Garbled:
        return exchange.answer("<html>Welcome to the hotel's network</html>");
    case Condition::Stalled:
        return _stalled.append(exchange);
    }
}

void ScriptedGateway::serve(const HttpExchange& exchange) {
    const Value headers = Value::record();
    if (exchange.method == "GET") {
        exchange.answer("Up");
    } else if (exchange.path == "/amf/") {
        for (const Amf::Header& header : exchange.packet().headers)
            headers.set(header.name, header.value);
        // A packet may carry several calls; each is run and noted by itself, with the headers of
        // the whole packet.
        exchange.answerCalls([&](const QString& action, const Value& request) {
            return run({action, request, headers});
        });
    } else {
        // The path names the action: "/profile/getAll" becomes "profile.getAll", the name a script
        // is registered under.
        exchange.answer(toJson(run({exchange.path.mid(1).replace('/', '.'), parseJson(exchange.body), headers, true})));
    }
}

Value ScriptedGateway::run(const Call& call) {
    // Noted before the script runs, so a script that looks at `calls` finds its own call last.
    // Refused operations are noted as well.
    _calls.append(call);
    // A copy, so a script may replace the script of its own action while it runs.
    const Script script = _scripts.value(call.action);
    return script ? script(call.request) : refusal("UnknownOperationException");
}

}  // namespace tidewheel
