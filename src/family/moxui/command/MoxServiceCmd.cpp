#include "family/moxui/command/MoxServiceCmd.h"

#include "family/moxui/parent/utils/ParentContext.h"

namespace tidewheel::moxui {

using sdk::SDKExceptionEvent;
using sdk::SDKServiceEvent;

void MoxBaseServiceCmd::internalExecute() {
    startCall();
}

void MoxBaseServiceCmd::startCall() {
    try {
        call();
    } catch (const std::runtime_error& error) {
        // A call that cannot even start, as without a configured gateway, must not leave its caller waiting.
        logger.warn("{0} could not call the platform: {1}", toString(), error.what());
        if (!isPending())
            return;
        if (_options.relaysBusy)
            MoxCommonContext::dispatch(SDKServiceEvent(SDKServiceEvent::SERVICE_NOT_BUSY_ANYMORE));
        fail(SDKExceptionEvent(SDKExceptionEvent::CONNECTION_REQUIRED_EXCEPTION,
                               sdk::SDKError(sdk::SDKError::record(sdk::SDKError::CALL_FAILED))));
    }
}

void MoxBaseServiceCmd::watch(sdk::BasePlatformService* service) {
    _callId = service->nextCallId();
    listenTo(service, _completionType, [this](const sdk::SDKServiceCallEvent& completion) {
        if (isOwn(completion))
            onCompleted(completion);
    });

    // A failure comes under its own name whenever anybody listens for that, so every name must be heard.
    for (const auto* type :
         {SDKExceptionEvent::CONNECTION_REQUIRED_EXCEPTION, SDKExceptionEvent::UNKNOWN_EXCEPTION,
          SDKExceptionEvent::ACCOUNT_NOT_FOUND_EXCEPTION, SDKExceptionEvent::ACCOUNT_ALREADY_EXIST_EXCEPTION,
          SDKExceptionEvent::INVALID_PASSWORD_EXCEPTION, SDKExceptionEvent::MAX_PROFILE_LIMIT_EXCEPTION})
        listenTo(service, type, [this](const SDKExceptionEvent& exception) { onException(exception); });

    if (_options.relaysBusy) {
        for (const auto* type : {SDKServiceEvent::SERVICE_BUSY, SDKServiceEvent::SERVICE_NOT_BUSY_ANYMORE})
            listenTo(service, type, [](const Event& mark) { MoxCommonContext::dispatch(mark); });
    }
}

void MoxBaseServiceCmd::onException(const SDKExceptionEvent& exception) {
    if (!isOwn(exception))
        return;
    const bool keepsType = exception.type() == SDKExceptionEvent::CONNECTION_REQUIRED_EXCEPTION ||
                           _options.namedExceptions.contains(exception.type());
    fail(keepsType ? exception : SDKExceptionEvent(SDKExceptionEvent::UNKNOWN_EXCEPTION, exception.error()));
}

void MoxBaseServiceCmd::fail(const SDKExceptionEvent& exception) {
    onFailed(exception);
    if (_options.reportsFailure)
        reportFailure(exception);
}

}  // namespace tidewheel::moxui
