#pragma once

// The default online transport: one call over the program's one AMF3 remoting connection.

#include "core/core/Scheduler.h"
#include "core/net/RemotingConnection.h"
#include "sdk/utils/service/IService.h"

namespace tidewheel::platform::sdk {

// A call ends with its answer or fault, with any status report of the shared connection (a report does not say which
// call it concerns), or with its time-out. An answer that comes after the time-out is still passed on. A call made
// while GatewayStall skips calls is not sent, and fails as over a refused connection.
//
// While calls may be skipped, as during the start-up, a call that the gateway keeps waiting as long as the probe may
// wait notes the stall and times out for its caller, unless it waits for the whole time-out. The request still waits
// out its own time-out on the wire, and whatever ends it then is only logged.
class AmfService : public IService {
public:
    static constexpr int TIME_OUT_DELAY = 5000;
    static constexpr int CALL_TIME_OUT = TIME_OUT_DELAY * RemotingConnection::MAX_PEER_CONNECTIONS;

    enum class Patience {
        AsStartUpAllows,
        // For a call whose answer must be had, such as a synchronisation, which would otherwise be sent again.
        WholeTimeOut,
    };

    // The first gateway given is the connection's for the whole run.
    explicit AmfService(const QString& gateway, Patience patience = Patience::AsStartUpAllows);

    void call() override;
    QString type() const override { return SDKDataServiceType::AMF; }

private:
    void onAnswer(const Value& answer);
    void onFault(const Value& fault);
    void onStatus(const NetStatusEvent& event);
    void giveUp();
    void stopWaiting();

    Patience _patience;
    Scheduler::TaskId _timeOut;
    Scheduler::TaskId _giveUp;
    bool _endedByStatus = false;
    bool _givenUp = false;
};

}  // namespace tidewheel::platform::sdk
