#pragma once

// The default online transport: one call over the program's one AMF3 remoting connection.

#include "core/core/Scheduler.h"
#include "core/net/RemotingConnection.h"
#include "sdk/utils/service/IService.h"

namespace tidewheel::platform::sdk {

// A call ends with its answer or fault, with any status report of the shared connection (a report does not say which
// call it concerns), or with its time-out. An answer that comes after the time-out is still passed on. A call made
// while GatewayStall skips calls is not sent, and fails as over a refused connection.
class AmfService : public IService {
public:
    static constexpr int TIME_OUT_DELAY = 5000;
    static constexpr int CALL_TIME_OUT = TIME_OUT_DELAY * RemotingConnection::MAX_PEER_CONNECTIONS;

    // The first gateway given is the connection's for the whole run.
    explicit AmfService(const QString& gateway);

    void call() override;
    QString type() const override { return SDKDataServiceType::AMF; }

private:
    void onAnswer(const Value& answer);
    void onFault(const Value& fault);
    void onStatus(const NetStatusEvent& event);
    void stopWaiting();

    Scheduler::TaskId _timeOut;
    bool _endedByStatus = false;
};

}  // namespace tidewheel::platform::sdk
