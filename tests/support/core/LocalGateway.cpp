/*
 * Calls the gateway over HTTP with JSON, and relays a client's requests to it after choosing a
 * fate for each. A relayed request is either refused, kept in a list, or sent on through a
 * UrlLoader whose outcome decides how the client's connection ends. Both the direct call and
 * runUntil() drive the clock found in World, which must be a VirtualClock, or the dynamic_cast
 * throws.
 */
#include "support/core/LocalGateway.h"

#include "core/core/Json.h"
#include "core/core/Scheduler.h"
#include "core/core/VirtualClock.h"
#include "core/io/Files.h"
#include "core/net/UrlLoader.h"

namespace tidewheel {

Value LocalGateway::call(const QString& operation, const Value& parameters) const {
    // The key goes into a copy, so that the caller's record does not gain it.
    const Value sent = parameters.shallowCopy();
    if (!sent.has("application_key"))
        sent.set("application_key", applicationKey());
    const auto loader = make<UrlLoader>();
    // Dots become slashes: the operation "a.b" is posted to address()/a/b.
    loader->load({address() + '/' + QString(operation).replace('.', '/'), toJson(sent), "application/json"});
    dynamic_cast<VirtualClock&>(World::get<Clock>()).advanceUntil([&] { return !loader->isLoading(); }, 60'000);
    return parseJson(loader->data())["execution"];
}

QString LocalGateway::applicationKey() {
    static const QString key =
        parseJson(Files::read(Files::applicationPath("catalogue/answers.json")).value())["application_key"].toText();
    return key;
}

GatewayRelay::GatewayRelay(QString gatewayAddress)
    : _gatewayAddress(std::move(gatewayAddress)), _server([this](const HttpExchange& exchange) { relay(exchange); }) {}

QStringList GatewayRelay::operations() const {
    QStringList names;
    for (const HttpExchange& request : requests()) {
        if (request.contentType != Amf::CONTENT_TYPE)
            continue;
        for (const Amf::Message& call : request.packet().messages)
            names.append(call.target);
    }
    return names;
}

void GatewayRelay::relay(const HttpExchange& exchange) {
    const Fate chosen = fate(exchange);
    if (chosen == Fate::Unavailable)
        return exchange.answer({}, 503);
    if (chosen == Fate::Held)
        _held.append(exchange);
    else if (chosen == Fate::Stalled)
        _stalled.append(exchange);
    else
        pass(exchange, chosen);
}

void GatewayRelay::release() {
    // The list is emptied before anything is passed on, so a second release() sends nothing twice.
    for (const HttpExchange& exchange : std::exchange(_held, {}))
        pass(exchange, Fate::Passed);
}

void GatewayRelay::pass(const HttpExchange& exchange, Fate chosen) {
    const auto loader = make<UrlLoader>();
    const auto finish = [exchange, chosen, finished = loader.get()] {
        if (chosen == Fate::Unanswered)
            exchange.hangUp();
        else if (chosen == Fate::AnswerDropped || finished->status() == 0)
            exchange.drop();
        else
            exchange.answer(finished->data(), finished->status());
    };
    // Both outcomes end in the same code, so an error that carries a status, such as 500, reaches
    // the client as an answer. A status of 0 becomes a cut-off answer instead.
    loader->addEventListener(Event::COMPLETE, _owner.get(), finish);
    loader->addEventListener(ErrorEvent::IO_ERROR, _owner.get(), finish);
    const auto body = exchange.method == "POST" ? std::optional(exchange.body) : std::nullopt;
    loader->load({_gatewayAddress + exchange.path, body, exchange.contentType});
}

bool GatewayRelay::runUntil(const std::function<bool()>& condition, double limit) const {
    auto& clock = dynamic_cast<VirtualClock&>(World::get<Clock>());
    // The condition is tested before the deadline, so one that already holds gives true even with
    // a limit of 0.
    for (const double end = Clock::now() + limit; !condition();) {
        if (Clock::now() >= end)
            return false;
        // With three outside waits of which the relay keeps two, the third is really on the wire
        // and the clock advances. With two of two it can skip.
        if (OutsideWait::count() > keptWaiting())
            clock.advance(1);
        else
            clock.skip(1);
    }
    return true;
}

int GatewayRelay::keptWaiting() const {
    // A client that has closed its connection no longer waits. Counting it would let the clock
    // skip while another request is still on the wire.
    const auto isOpen = [](const HttpExchange& exchange) {
        return exchange.socket && exchange.socket->state() == QAbstractSocket::ConnectedState;
    };
    return int(std::ranges::count_if(_held, isOpen) + std::ranges::count_if(_stalled, isOpen));
}

}  // namespace tidewheel
