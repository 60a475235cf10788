/*
 * Gathers the calls of one turn, posts them as one packet and matches the answers to them by name.
 * The first `call` schedules `sendWaitingCalls`, which empties the queue and hands the packet to a
 * new loader; the loader's events then lead to `deliver` or `reportFailure`. Each request keeps
 * its own list of calls, so several can be under way at once.
 */
#include "core/net/RemotingConnection.h"

#include "core/core/Error.h"
#include "core/core/Scheduler.h"
#include "core/net/UrlLoader.h"

#include <QHash>

namespace tidewheel::inline runtime {

void RemotingConnection::setHeader(const Amf::Header& header) {
    _headers.removeIf([&](const Amf::Header& other) { return other.name == header.name; });
    _headers.append(header);
}

void RemotingConnection::call(const QString& operation, const Value& argument, Responder responder) {
    // Calls after the first find the queue filled and join the task already posted.
    if (_waiting.isEmpty())
        Scheduler::post([self = Ref<RemotingConnection>(this)] { self->sendWaitingCalls(); });
    // The first call is "/1" and is answered to "/1/onResult" or "/1/onStatus".
    const QString response = '/' + QString::number(++_callCount);
    _waiting.append({{operation, response, Value::list({argument.deepCopy()})}, std::move(responder)});
}

void RemotingConnection::sendWaitingCalls() {
    const QList<Call> calls = std::exchange(_waiting, {});
    Amf::Packet packet{.headers = _headers};
    for (const Call& call : calls)
        packet.messages.append(call.message);

    const auto loader = make<UrlLoader>();
    const Ref<RemotingConnection> self = this;
    // The listener holds the loader by a bare pointer, as a Ref to the loader within itself would
    // keep it alive in a circle.
    loader->addEventListener(Event::COMPLETE, this,
                             [self, calls, finished = loader.get()] { self->deliver(calls, finished->data()); });
    loader->addEventListener(ErrorEvent::IO_ERROR, this,
                             [self](const ErrorEvent& error) { self->reportFailure(error.text()); });
    try {
        loader->load({.address = _address, .body = Amf::encodePacket(packet), .contentType = Amf::CONTENT_TYPE});
    } catch (const Error& error) {
        reportFailure(error.message());
    }
}

void RemotingConnection::deliver(const QList<Call>& calls, const QByteArray& answer) {
    QHash<QString, Value> answers;
    // The whole answer is decoded before any handler runs, so a malformed one reaches none.
    try {
        for (const Amf::Message& message : Amf::decodePacket(answer, nullptr, Amf::Xml::AsText).messages)
            answers.insert(message.target, message.value);
    } catch (const Error& error) {
        return reportFailure(error.message());
    }

    const auto answerWith = [&](const QString& target, const auto& handler) {
        if (answers.contains(target) && handler)
            guarded([&] { handler(answers.value(target)); });
        return answers.contains(target);
    };
    bool allAnswered = true;
    for (const auto& [message, responder] : calls) {
        // `&=` does not stop at the first failure, so calls after an unanswered one still get
        // their handlers.
        allAnswered &= answerWith(message.response + "/onResult", responder.onResult) ||
                       answerWith(message.response + "/onStatus", responder.onFault);
    }
    if (!allAnswered)
        reportFailure("A call was left unanswered");
}

void RemotingConnection::reportFailure(const QString& description) {
    dispatchEvent(
        NetStatusEvent(Value::record({{"code", CALL_FAILED}, {"level", "error"}, {"description", description}})));
}

}  // namespace tidewheel::inline runtime
