#include "gateway/Gateway.h"

#include "core/core/Json.h"
#include "core/core/Log.h"
#include "core/io/Files.h"
#include "core/net/Amf.h"
#include "gateway/Budget.h"
#include "gateway/Depths.h"
#include "gateway/Pages.h"
#include "gateway/Share.h"

#include <QScopeGuard>

namespace tidewheel::gateway {
namespace {

constexpr Logger logger("Gateway");

// How long a call's changes wait for others to be committed with them, at most, while calls keep coming.
constexpr auto LONGEST_GROUP = std::chrono::milliseconds(10);
// How long a thread runs others' pieces once its own is done, at most, before it leaves them to another.
constexpr auto LONGEST_RUN = std::chrono::milliseconds(5);
// How long one piece of a request's calls goes on, at most, before the request takes its place behind the others at
// work: a call that needs the turn waits for a piece of each of them, not for all of their calls.
constexpr auto LONGEST_PIECE = std::chrono::milliseconds(1);

// Why a piece of a request's calls ends.
enum class Pause { Done, ForDigest, ForRoom, Later };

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

// The meter of work that goes on whatever the budget, such as the answer of a call whose changes stay, for which room
// was kept before the change: it stops nothing, but each of its checks is a moment to give the place at the processor
// up, as any other work's is.
class Unstopped final : public Meter {
public:
    void check(qint64) override {
        const Account* const account = Charging::current();
        Share::look(!account || account->held() < Budget::FREE);
    }
};

// A remoting answer on its own, or when it cannot be written, a failure of this call alone.
QByteArray remotingAnswer(const Amf::Message& call, const Value& answer, Meter* meter) {
    try {
        return Amf::encodeMessage({call.response + "/onResult", {}, answer}, meter);
    } catch (const Error& unwritable) {
        logger.error("{0}: the answer cannot be sent: {1}", call.target, unwritable.message());
        const Value failure = Value::record({{"type", "ServerException"}, {"message", "The answer cannot be sent."}});
        return Amf::encodeMessage({call.response + "/onStatus", {}, failure});
    }
}

}  // namespace

std::optional<QString> familyOf(const QString& operation, const Value& parameters) {
    for (const char* key : {"access_token", "device_key"}) {
        if (const Value named = parameters[key]; named.isText())
            return operation + ' ' + key[0] + named.toText();
    }
    return std::nullopt;
}

void Turns::runPiece(const QString& family, const std::function<void()>& work) {
    Piece own{work, Charging::current()};
    std::unique_lock lock(_mutex);
    enqueue(family, own);
    own.woken.wait(lock, [&] { return own.done || !_running; });
    if (!own.done) {
        _running = true;
        // However the run ends, even by what `_afterEach` throws, whoever comes first runs those left: the next of
        // them, now woken, or a newcomer.
        const auto handOn = qScopeGuard([&] {
            if (!lock.owns_lock())
                lock.lock();
            if (!own.done)
                leave(own);
            _running = false;
            if (!_order.empty())
                _order.begin()->second->pieces.front()->woken.notify_one();
        });
        std::optional<std::chrono::steady_clock::time_point> leaving;
        while (!_order.empty() && (!leaving || _clock() < *leaving)) {
            Piece* const piece = next();
            Line& line = *piece->line;
            lock.unlock();
            const auto begun = _clock();
            try {
                const Charging charging(piece->account);
                const Budget::NoWaiting inTurn;
                piece->work();
            } catch (...) {
                piece->failure = std::current_exception();
            }
            const auto held = _clock() - begun;
            lock.lock();
            line.finish += std::chrono::duration_cast<std::chrono::nanoseconds>(held);
            line.running = false;
            // The turns' clock is where the last piece to end took the turns to: a family that comes goes behind
            // those that had held them less and wait, rather than before all of them for as long as others keep
            // coming. While no other family waits, the turns are all its own, and what it holds counts against none.
            _now = std::max(_now, line.finish);
            if (!line.pieces.empty())
                wait(line);
            // Once woken, its thread may go on and end the piece.
            piece->done = true;
            piece->woken.notify_one();
            const bool more = !_order.empty();
            lock.unlock();
            _afterEach(more);
            lock.lock();
            if (own.done && !leaving)
                leaving = _clock() + LONGEST_RUN;
        }
    }
    if (own.failure)
        std::rethrow_exception(own.failure);
}

std::size_t Turns::waiting() const {
    const std::scoped_lock lock(_mutex);
    return _pieces;
}

void Turns::enqueue(const QString& family, Piece& piece) {
    // The keys of families and of pieces alone cannot meet.
    const QString key = family.isEmpty() ? '#' + QString::number(++_comings) : '=' + family;
    Line& line = _lines[key];
    piece.line = &line;
    line.pieces.push_back(&piece);
    ++_pieces;
    if (!line.waits && !line.running) {
        // A family that comes is behind none that waited: it counts from now, unless it is still behind from before.
        line.finish = std::max(line.finish, _now);
        wait(line);
    }
}

void Turns::leave(Piece& piece) {
    Line& line = *piece.line;
    std::erase(line.pieces, &piece);
    --_pieces;
    if (line.pieces.empty() && line.waits) {
        std::erase_if(_order, [&](const auto& place) { return place.second == &line; });
        line.waits = false;
    }
}

void Turns::wait(Line& line) {
    _order.emplace(Place{line.finish, ++_comings}, &line);
    line.waits = true;
}

Turns::Piece* Turns::next() {
    const auto first = _order.begin();
    Line& line = *first->second;
    _now = std::max(_now, first->first.first);
    _order.erase(first);
    line.waits = false;
    line.running = true;
    Piece* const piece = line.pieces.front();
    line.pieces.pop_front();
    --_pieces;
    if (_lines.size() > 2 * _order.size() + 64)
        forgetIdle();
    return piece;
}

void Turns::forgetIdle() {
    std::erase_if(_lines, [&](const auto& entry) {
        const Line& line = entry.second;
        return !line.waits && !line.running && line.pieces.empty() && line.finish <= _now;
    });
}

Gateway::Gateway(const QString& databasePath)
    : _database(databasePath), _passwordLookups(passwordLookups()), _prechecks(prechecks()) {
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

// One request: its body read into values out of turn; its calls performed a piece at a time in turn, each piece up to
// the next call that needs a password's digest, which is worked out between pieces, out of turn; and its answers
// written out of turn. Its values are made and dropped by one thread at a time; all that is left once it ends is its
// answer's bytes.
class Gateway::Exchange {
public:
    Exchange(Gateway& gateway, const QString& path, const QByteArray& body, Meter* meter)
        : _gateway(gateway), _operation(path.split('/', Qt::SkipEmptyParts).join('.')), _body(body), _meter(meter) {}

    // Throws Error when the request is malformed.
    void read() {
        _remoting = _operation == "amf";
        if (!_remoting) {
            _answer.contentType = "application/json";
            _calls = {{_operation, {}, Value::list({parseJson(_body, _meter)})}};
        } else {
            _answer.contentType = Amf::CONTENT_TYPE;
            Amf::Packet request = Amf::decodePacket(_body, _meter);
            for (const Amf::Header& header : request.headers) {
                if (header.name == "device_key")
                    _deviceKey = header.value;
            }
            _calls = std::move(request.messages);
        }
        for (const Amf::Message& sent : _calls)
            _refusals.append(_gateway.refusalOf(sent.target, sent.value.at(0), _meter, _written.emplace_back()));
    }

    // Whose request it is and what it asks: the family of the first call that names one, or else of the first call
    // with the packet's device key. Others' calls are not held up by how many such requests come at once.
    std::optional<QString> family() const {
        for (const Amf::Message& sent : _calls) {
            if (auto family = familyOf(sent.target, sent.value.at(0)))
                return family;
        }
        if (_calls.isEmpty())
            return std::nullopt;
        return familyOf(_calls.first().target, Value::record({{"device_key", _deviceKey}}));
    }

    // In turn: performs a piece of the calls, from the next one on, with the digest of the password that it was given
    // last. The piece ends once the calls are done, when the next call needs the digest of a password, which
    // `password()` then names, or once it has gone on for LONGEST_PIECE, so that the requests at work take their
    // turns call by call rather than request by request. Past the budget, the request is refused whole while none of
    // its calls has changed anything; after that, the calls left fail one by one, undone.
    Pause advance(const QString& digest) {
        if (_call)
            _call->digest = digest;
        const auto leaving = std::chrono::steady_clock::now() + LONGEST_PIECE;
        for (; _next < _calls.size(); ++_next) {
            if (_next > _pieceStart && std::chrono::steady_clock::now() >= leaving) {
                _pieceStart = _next;
                return Pause::Later;
            }
            const Amf::Message& sent = _calls[_next];
            if (const auto& refusal = _refusals[_next]) {
                _performed.append({*refusal, {}});
                continue;
            }
            if (_spent) {
                _performed.append({unsavedEnvelope(), {}});
                continue;
            }
            if (!_call) {
                _call.emplace(Call{.database = _gateway._database,
                                   .catalogue = _gateway._catalogue,
                                   .parameters = sent.value.at(0),
                                   .deviceKeyHeader = _deviceKey,
                                   .meter = _meter,
                                   .written = std::move(_written[_next])});
            }
            try {
                if (_meter)
                    _meter->check();
                auto performed = _gateway.perform(*_call, sent.target);
                if (const auto* password = std::get_if<Password>(&performed)) {
                    _password = *password;
                    _pieceStart = _next;
                    return Pause::ForDigest;
                }
                if (const auto* room = std::get_if<RoomWanted>(&performed)) {
                    _roomWanted = room->bytes;
                    _pieceStart = _next;
                    return Pause::ForRoom;
                }
                _performed.append(std::get<Performed>(std::move(performed)));
                _changed |= _performed.last().changed;
            } catch (const OverBudget&) {
                if (!changed())
                    throw;
                _spent = true;
                _performed.append({unsavedEnvelope(), {}});
            }
            _call.reset();
        }
        return Pause::Done;
    }

    // The password whose digest the next call needs, once a piece has paused for it.
    const Password& password() const { return *_password; }

    // Out of turn, once a piece has paused for it: waits for the room that the next call wants for its answer, which
    // it then finds kept. Should none come, the request is refused whole while none of its calls has changed
    // anything; after that, the calls left fail.
    void awaitRoom() {
        try {
            _meter->keep(_roomWanted);
            _call->roomKept += _roomWanted;
        } catch (const OverBudget&) {
            if (!changed())
                throw;
            _spent = true;
            _call.reset();
        }
    }

    // Writes the answers of the calls, dropping each call's values as it goes. Past the budget, the request is
    // refused whole while none of its calls has changed anything; after that, the calls that changed nothing fail,
    // and those that did are answered whatever their answers hold, since their changes stay.
    void write() {
        _answer.head = _remoting ? Amf::encodePacketHead({}, _calls.size()) : "";
        Unstopped unstopped;
        for (qsizetype index = 0; index < _performed.size(); ++index) {
            const Amf::Message& sent = _calls[index];
            Performed& performed = _performed[index];
            if (_spent && !performed.changed)
                performed = {unsavedEnvelope(), performed.changes};
            Meter* const meter = performed.changed ? &unstopped : _meter;
            try {
                finish(sent, performed, meter);
                add(sent, performed, meter);
            } catch (const OverBudget&) {
                if (!changed())
                    throw;
                _spent = true;
                add(sent, {unsavedEnvelope(), performed.changes}, nullptr);
            }
            performed = {};
            _calls[index].value = {};
        }
    }

    // Whether any call has changed something that stays unless its group is undone.
    bool changed() const { return _changed; }

    // Whether every call that is to be performed reads only what all requests share frozen.
    bool needsNoTurn() const {
        for (qsizetype index = 0; index < _calls.size(); ++index) {
            if (!_refusals[index] && !_gateway._outOfTurn.contains(_calls[index].target))
                return false;
        }
        return true;
    }

    const Answer& answer() const { return _answer; }

private:
    static void finish(const Amf::Message& sent, Performed& performed, Meter* meter) {
        if (!performed.afterTurn)
            return;
        try {
            performed.afterTurn(performed.envelope["execution"]["data"], meter);
        } catch (const Error& failure) {
            logger.error("{0} failed: {1}", sent.target, failure.message());
            performed.envelope = unsavedEnvelope();
        }
    }

    void add(const Amf::Message& sent, const Performed& performed, Meter* meter) {
        const auto encoded = [&](const Value& envelope) {
            return _remoting ? remotingAnswer(sent, envelope, meter) : toJson(envelope, meter);
        };
        _answer.parts.append({encoded(performed.envelope), sent.target, performed.changes,
                              performed.changes ? encoded(unsavedEnvelope()) : ""});
    }

    Gateway& _gateway;
    const QString _operation;
    const QByteArray& _body;
    Meter* const _meter;
    bool _remoting = false;
    bool _changed = false;
    // The budget was found spent once a call had changed something.
    bool _spent = false;
    Value _deviceKey;
    // A JSON request is one call.
    QList<Amf::Message> _calls;
    QList<std::optional<Value>> _refusals;
    QList<QList<WrittenMember>> _written;
    qsizetype _next = 0;
    // The first call of the piece under way: each piece performs one call at least.
    qsizetype _pieceStart = 0;
    // The next call, once it has named its password.
    std::optional<Call> _call;
    std::optional<Password> _password;
    qint64 _roomWanted = 0;
    QList<Performed> _performed;
    Answer _answer;
};

Response Gateway::post(const QString& path, const QByteArray& body, Meter* meter, std::optional<quint64> arrival) {
    const quint64 number = arrival.value_or(arrive());
    const Share share(_processors);
    Exchange exchange(*this, path, body, meter);
    try {
        exchange.read();
        if (exchange.needsNoTurn()) {
            while (exchange.advance({}) != Pause::Done) {
            }
            exchange.write();
            return afterCommits(exchange.answer(), meter);
        }
        QString digest;
        const std::optional<QString> named = exchange.family();
        if (auto* const account = dynamic_cast<Account*>(meter); account && named)
            account->budget().belongTo(*account, *named);
        // Requests that name no one are one family, so that however many come at once they hold others up no more.
        const QString family = named.value_or(QStringLiteral("-"));
        const auto inTurn = [&] {
            const Share::Away away;
            return _turns.run(family, [&] { return exchange.advance(digest); });
        };
        for (Pause pause; (pause = inTurn()) != Pause::Done;) {
            if (pause == Pause::ForDigest) {
                const Share::Away away;
                const Rota::Place place(_digests, number);
                digest = exchange.password().digest();
            } else if (pause == Pause::ForRoom) {
                exchange.awaitRoom();
            }
        }
        exchange.write();
    } catch (const Error& malformed) {
        return plain(400, malformed.message());
    }
    // The answer of a call whose changes stay is sent whatever it holds.
    return afterCommits(exchange.answer(), exchange.changed() ? nullptr : meter);
}

std::optional<Value> Gateway::refusalOf(const QString& operation, const Value& parameters, Meter* meter,
                                        QList<WrittenMember>& written) const {
    if (!_operations.contains(operation))
        return errorEnvelope("UnknownOperationException", "There is no such operation.");
    if (!parameters.isRecord())
        return errorEnvelope(Refusal::INVALID_REQUEST, "An operation takes one record.");
    if (Depths().nestDeeper(parameters, DEEPEST_CALL))
        return errorEnvelope(Refusal::INVALID_REQUEST, "The call is nested too deeply.");
    try {
        if (const Precheck precheck = _prechecks.value(operation))
            written = precheck(parameters, meter);
    } catch (const Refusal& refusal) {
        return errorEnvelope(refusal.type(), refusal.message());
    }
    return std::nullopt;
}

std::variant<Gateway::Performed, Password, RoomWanted> Gateway::perform(Call& call, const QString& operation) {
    const auto handler = _operations.value(operation);
    try {
        if (!call.password) {
            if (const auto lookup = _passwordLookups.value(operation); lookup && (call.password = lookup(call)))
                return *call.password;
        }
        std::optional<Handled> handled;
        if (_outOfTurn.contains(operation)) {
            handled = handler(call);
            return Performed{envelope("Success", "data", handled->data), {}, false, std::move(handled->afterTurn)};
        }
        const qint64 rowsBefore = _database.rowsChanged();
        auto changes = _database.change([&] { handled = handler(call); });
        return Performed{envelope("Success", "data", handled->data), std::move(changes),
                         _database.rowsChanged() != rowsBefore, std::move(handled->afterTurn)};
    } catch (const RoomWanted& room) {
        return room;
    } catch (const Refusal& refusal) {
        return Performed{errorEnvelope(refusal.type(), refusal.message()), {}};
    } catch (const Error& failure) {
        logger.error("{0} failed: {1}", operation, failure.message());
        return Performed{unsavedEnvelope(), {}};
    }
}

void Gateway::afterEach(bool more) {
    if (const auto age = _database.openGroupAge(); age && (!more || *age >= LONGEST_GROUP))
        _database.commit();
}

Response Gateway::afterCommits(const Answer& answer, Meter* meter) const {
    // One call's answer in JSON is sent as it is; the parts of a packet are put together after the head. Whoever
    // sends the answer copies it once more, so room is asked for that copy too.
    if (answer.head.isEmpty() && answer.parts.size() == 1 && !answer.parts.first().changes)
        return {200, answer.contentType, answer.parts.first().bytes};
    QByteArray body = answer.head;
    qsizetype size = body.size();
    for (const Answer::Part& part : answer.parts)
        size += part.bytes.size();
    if (meter)
        meter->check(2 * size);
    body.reserve(size);
    for (const Answer::Part& part : answer.parts) {
        try {
            if (part.changes) {
                const Share::Away away;
                _database.awaitCommit(*part.changes);
            }
            body += part.bytes;
        } catch (const Error& failure) {
            logger.error("{0} failed: {1}", part.operation, failure.message());
            body += part.unsaved;
        }
    }
    return {200, answer.contentType, body};
}

}  // namespace tidewheel::gateway
