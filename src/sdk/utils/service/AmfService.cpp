#include "sdk/utils/service/AmfService.h"

#include "sdk/utils/SDKLogger.h"
#include "sdk/utils/service/GatewayStall.h"
#include "sdk/utils/service/SDKError.h"
#include "sdk/utils/service/ServiceHeaderMetadatas.h"

namespace tidewheel::platform::sdk {

namespace {

Ref<RemotingConnection>& connection() {
    static Immortal<Ref<RemotingConnection>> shared;
    return *shared;
}

void refreshHeaders() {
    static int appliedChanges = 0;
    if (std::exchange(appliedChanges, ServiceHeaderMetadatas::changeCount()) == ServiceHeaderMetadatas::changeCount())
        return;
    for (const auto& header : ServiceHeaderMetadatas::headerMetadatas())
        connection()->setHeader({header.key, header.value});
}

// What a refused connection reports, for a call that is not sent.
Value unansweredConnection() {
    return Value::record({{"code", SDKError::CALL_FAILED},
                          {"level", "error"},
                          {"description", "Not sent: the gateway keeps requests waiting"}});
}

}  // namespace

AmfService::AmfService(const QString& gateway, Patience patience) : _patience(patience) {
    if (!connection() && !gateway.isEmpty())
        connection() = make<RemotingConnection>(gateway.endsWith("/amf/") ? gateway : gateway + "/amf/");
    if (connection())
        refreshHeaders();
}

void AmfService::call() {
    if (!connection())
        throw MissingAddressError("gateway was not set for AmfService services");
    if (!definition()) {
        sdkLog().fatal("Problem with AmfService. Service has no definition.");
        fail(SDKError::record(SDKError::CALL_NO_DEFINITION));
        return;
    }

    const Ref<AmfService> self = this;
    _endedByStatus = false;
    _givenUp = false;
    if (GatewayStall::skipsCalls()) {
        Scheduler::post([self] { self->onFault(unansweredConnection()); });
        return;
    }
    _timeOut = Scheduler::after(CALL_TIME_OUT, [self] {
        GatewayStall::note(true);
        self->onFault(SDKError::record(SDKError::CALL_TIMEOUT));
    });
    if (GatewayStall::isSkipping() && _patience == Patience::AsStartUpAllows)
        _giveUp = Scheduler::after(TIME_OUT_DELAY, [self] { self->giveUp(); });
    connection()->addEventListener(NetStatusEvent::NET_STATUS, this, &AmfService::onStatus);
    connection()->call(action(), data(),
                       {.onResult =
                            [self](const Value& answer) {
                                GatewayStall::note(false);
                                self->onAnswer(answer);
                            },
                        .onFault =
                            [self](const Value& fault) {
                                GatewayStall::note(false);
                                self->onFault(fault);
                            }});
}

void AmfService::onAnswer(const Value& answer) {
    if (_endedByStatus)
        return;
    stopWaiting();
    if (_givenUp) {
        sdkLog().info("An answer to {0} came after its caller had been answered", action());
        return;
    }
    if (!answer.has("execution") || envelope::hasExecutionError(answer)) {
        fail(answer);
        return;
    }
    succeed(answer);
    emptyData();
}

void AmfService::onFault(const Value& fault) {
    if (_endedByStatus)
        return;
    stopWaiting();
    if (_givenUp) {
        sdkLog().info("{0} ended after its caller had been answered: {1}", action(), fault["code"].textOr());
        return;
    }
    fail(fault);
    emptyData();
}

void AmfService::onStatus(const NetStatusEvent& event) {
    onFault(event.info());
    _endedByStatus = true;
}

void AmfService::giveUp() {
    GatewayStall::note(true);
    _givenUp = true;
    fail(SDKError::record(SDKError::CALL_TIMEOUT));
}

void AmfService::stopWaiting() {
    Scheduler::cancel(_timeOut);
    Scheduler::cancel(_giveUp);
    connection()->removeEventListeners(this);
}

}  // namespace tidewheel::platform::sdk
