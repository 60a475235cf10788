#include "gateway/Gateway.h"

#include "core/core/Json.h"
#include "core/core/Log.h"
#include "core/io/Files.h"
#include "core/net/Amf.h"
#include "gateway/Pages.h"

#include <QScopeGuard>

namespace tidewheel::gateway {
namespace {

constexpr Logger logger("Gateway");

// How long a call's changes wait for others to be committed with them, at most, while calls keep coming.
constexpr auto LONGEST_GROUP = std::chrono::milliseconds(10);

Value envelope(const char* type, const char* member, const Value& content) {
    return Value::record({{"type", type}, {"execution", Value::record({{member, content}})}});
}

Value errorEnvelope(const QString& type, const QString& message) {
    return envelope("Error", "error", Value::record({{"type", type}, {"message", message}}));
}

// What a call that failed for want of the gateway answers.
Value unsavedEnvelope() {
    return errorEnvelope("ServerException", "The gateway could not do this now.");
}

Response plain(int status, const QString& text) {
    return {status, "text/plain; charset=utf-8", text.toUtf8() + '\n'};
}

// An answer holds what a call saved at most six levels deeper than the call did, so a call nested deeper than this is
// refused: what it saves could never be sent back.
constexpr int DEEPEST_CALL = int(Amf::DEEPEST) - 8;

// Whether lists, records and dates lie more than `levels` deep in the value.
bool nestsDeeper(const Value& value, int levels) {
    if (!value.isList() && !value.isRecord())
        return value.isDate() && levels < 1;
    if (levels < 1)
        return true;
    const QList<Value> items = value.items();
    const QList<Value::Member> members = value.members();
    return std::any_of(items.begin(), items.end(), [&](const Value& item) { return nestsDeeper(item, levels - 1); }) ||
           std::any_of(members.begin(), members.end(),
                       [&](const Value::Member& member) { return nestsDeeper(member.value, levels - 1); });
}

// A remoting answer on its own, or when it cannot be written, a failure of this call alone.
Amf::Message remotingAnswer(const Amf::Message& call, const Value& answer) {
    try {
        Amf::encode(answer);
        return {call.response + "/onResult", {}, answer};
    } catch (const Error& unwritable) {
        logger.error("{0}: the answer cannot be sent: {1}", call.target, unwritable.message());
        const Value failure = Value::record({{"type", "ServerException"}, {"message", "The answer cannot be sent."}});
        return {call.response + "/onStatus", {}, failure};
    }
}

// Runs slow work while other requests take their turns.
template <class Turn, class Work>
auto meanwhile(Turn& turn, Work work) {
    turn.unlock();
    const auto again = qScopeGuard([&] { turn.lock(); });
    return work();
}

}  // namespace

void Rota::lock() {
    std::unique_lock lock(_mutex);
    if (_inside < _width && _waiting.empty()) {
        ++_inside;
        return;
    }
    Waiter waiter;
    _waiting.push_back(&waiter);
    waiter.admitted.wait(lock, [&] { return waiter.in; });
}

bool Rota::isAwaited() {
    const std::scoped_lock lock(_mutex);
    return !_waiting.empty();
}

// A waiter takes the place of the holder who leaves.
void Rota::unlock() {
    const std::scoped_lock lock(_mutex);
    if (_waiting.empty()) {
        --_inside;
        return;
    }
    Waiter* const next = _waiting.front();
    _waiting.pop_front();
    next->in = true;
    next->admitted.notify_one();
}

void Gateway::Turn::lock() {
    _gateway._turns.lock();
    _held = true;
}

void Gateway::Turn::unlock() {
    if (!std::exchange(_held, false))
        return;
    if (const auto age = _gateway._database.openGroupAge();
        age && (*age >= LONGEST_GROUP || !_gateway._turns.isAwaited()))
        _gateway._database.commit();
    _gateway._turns.unlock();
}

Gateway::Gateway(const QString& databasePath) : _database(databasePath), _passwordLookups(passwordLookups()) {
    for (const Operations& group :
         {familyOperations(), learningOperations(), directoryOperations(), contentOperations()})
        _operations.insert(group);
}

Response Gateway::get(const QString& path, const QString& language) const {
    if (const auto html = page(path, language))
        return {200, "text/html; charset=utf-8", html->toUtf8()};
    if (path.endsWith(".png") && _catalogue.namesPicture(path.sliced(1))) {
        if (const auto picture = Files::read(Files::applicationPath(path)))
            return {200, "image/png", *picture};
    }
    return plain(404, "There is nothing at this address.");
}

Response Gateway::post(const QString& path, const QByteArray& body) {
    const QString operation = path.split('/', Qt::SkipEmptyParts).join('.');
    Answer answer;
    {
        Turn turn(*this);
        try {
            answer = operation == "amf" ? answerRemoting(body, turn) : answerJson(operation, body, turn);
        } catch (const Error& malformed) {
            return plain(400, malformed.message());
        }
    }
    return afterCommits(answer);
}

Gateway::Answer Gateway::answerRemoting(const QByteArray& body, Turn& turn) {
    const Amf::Packet request = Amf::decodePacket(body);
    Value deviceKey;
    for (const Amf::Header& header : request.headers) {
        if (header.name == "device_key")
            deviceKey = header.value;
    }
    Answer answer{Amf::CONTENT_TYPE, Amf::encodePacketHead({}, request.messages.size()), {}};
    for (const Amf::Message& call : request.messages) {
        const Performed performed = perform(call.target, call.value.at(0), deviceKey, turn);
        answer.parts.append({Amf::encodeMessage(remotingAnswer(call, performed.envelope)), call.target,
                             performed.changes,
                             performed.changes ? Amf::encodeMessage(remotingAnswer(call, unsavedEnvelope())) : ""});
    }
    return answer;
}

Gateway::Answer Gateway::answerJson(const QString& operation, const QByteArray& body, Turn& turn) {
    const Performed performed = perform(operation, parseJson(body), {}, turn);
    return {"application/json",
            {},
            {{toJson(performed.envelope), operation, performed.changes,
              performed.changes ? toJson(unsavedEnvelope()) : ""}}};
}

Gateway::Performed Gateway::perform(const QString& operation, const Value& parameters, const Value& deviceKey,
                                    Turn& turn) {
    const auto handler = _operations.value(operation);
    if (!handler)
        return {errorEnvelope("UnknownOperationException", "There is no such operation."), {}};
    if (!parameters.isRecord())
        return {errorEnvelope(Refusal::INVALID_REQUEST, "An operation takes one record."), {}};
    if (nestsDeeper(parameters, DEEPEST_CALL))
        return {errorEnvelope(Refusal::INVALID_REQUEST, "The call is nested too deeply."), {}};
    try {
        Call call{_database, _catalogue, parameters, deviceKey};
        if (const auto lookup = _passwordLookups.value(operation); lookup && (call.password = lookup(call)))
            call.digest = meanwhile(turn, [&, password = *call.password] {
                const std::scoped_lock place(_digests);
                return password.digest();
            });
        Value data;
        auto changes = _database.change([&] { data = handler(call); });
        return {envelope("Success", "data", data), std::move(changes)};
    } catch (const Refusal& refusal) {
        return {errorEnvelope(refusal.type(), refusal.message()), {}};
    } catch (const Error& failure) {
        logger.error("{0} failed: {1}", operation, failure.message());
        return {unsavedEnvelope(), {}};
    }
}

Response Gateway::afterCommits(const Answer& answer) const {
    QByteArray body = answer.head;
    for (const Answer::Part& part : answer.parts) {
        try {
            if (part.changes)
                _database.awaitCommit(*part.changes);
            body += part.bytes;
        } catch (const Error& failure) {
            logger.error("{0} failed: {1}", part.operation, failure.message());
            body += part.unsaved;
        }
    }
    return {200, answer.contentType, body};
}

}  // namespace tidewheel::gateway
