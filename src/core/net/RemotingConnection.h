#pragma once

// Calls operations by name over AMF3 remoting. The calls of one turn travel together and in order, in one request.
//
// Each call ends in its own result or fault handler, unless its request fails as a whole; that is reported once, as a
// NetStatusEvent on the connection, which does not say which calls it concerns.

#include "core/core/EventDispatcher.h"
#include "core/net/Amf.h"

namespace tidewheel::inline runtime {

class NetStatusEvent : public EventKind<NetStatusEvent> {
public:
    static constexpr auto NET_STATUS = "netStatus";

    explicit NetStatusEvent(Value info) : EventKind(NET_STATUS), _info(std::move(info)) {}

    // A record with "code", "level" and "description".
    const Value& info() const { return _info; }

private:
    Value _info;
};

class RemotingConnection : public EventDispatcher {
public:
    // The description is "HTTP: Status 503" or the like when the server answered with a failing status.
    static constexpr auto CALL_FAILED = "NetConnection.Call.Failed";
    static constexpr int MAX_PEER_CONNECTIONS = 8;

    // Held until the call's request has ended.
    struct Responder {
        std::function<void(const Value&)> onResult;
        std::function<void(const Value&)> onFault;
    };

    explicit RemotingConnection(QString address) : _address(std::move(address)) {}

    const QString& address() const { return _address; }

    // Travels with every later request, in place of an earlier header of that name.
    void setHeader(const Amf::Header& header);

    // The argument is copied as it is now. Nothing is heard inside this call.
    void call(const QString& operation, const Value& argument, Responder responder);

private:
    struct Call {
        Amf::Message message;
        Responder responder;
    };

    void sendWaitingCalls();
    void deliver(const QList<Call>& calls, const QByteArray& answer);
    void reportFailure(const QString& description);

    QString _address;
    QList<Amf::Header> _headers;
    QList<Call> _waiting;
    int _callCount = 0;
};

}  // namespace tidewheel::inline runtime
