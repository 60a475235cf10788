#pragma once

// The pattern of a command that makes one call of a platform service. Services are shared and their events reach
// every listener, so the command goes by the call's identity: it ends once, with the outcome of its own call.

#include "family/moxui/command/MoxBaseCommand.h"
#include "sdk/context/service/SDKPlatformService.h"

namespace tidewheel::moxui {

namespace sdk = platform::sdk;

// The event that ended the call. Results derive from it to name their payload, or to have another rule of success.
template <class CompletionEvent>
struct MoxServiceResult {
    using Completion = CompletionEvent;

    std::optional<Completion> resultEvent;
    std::optional<sdk::SDKExceptionEvent> exceptionEvent;

    bool success() const { return resultEvent.has_value(); }
    std::optional<sdk::SDKError> error() const {
        return exceptionEvent ? std::optional(exceptionEvent->error()) : std::nullopt;
    }

protected:
    // What the completion carries; null or empty after a failure.
    template <class Getter>
    auto payload(Getter getter) const {
        using Payload = std::decay_t<std::invoke_result_t<Getter, const Completion&>>;
        return resultEvent ? std::invoke(getter, *resultEvent) : Payload();
    }
};

struct ServiceCallOptions {
    // The gateway's errors that the caller tells apart; any other is UNKNOWN_EXCEPTION.
    QStringList namedExceptions;
    // Sends the service's busy marks on to the bus, for the wait state of the screens.
    bool relaysBusy = false;
    // Shows a failure to the parent, after the caller has had the result.
    bool reportsFailure = false;
};

class MoxBaseServiceCmd : public MoxBaseCommand {
protected:
    MoxBaseServiceCmd(QString id, QString completionType, ServiceCallOptions options = {})
        : MoxBaseCommand(std::move(id)), _completionType(std::move(completionType)), _options(std::move(options)) {}

    void internalExecute() override;
    // Calls one operation of a watched service.
    virtual void call() = 0;
    // Takes the next call of the service for the command's own.
    void watch(sdk::BasePlatformService* service);
    // Runs call(); for a command that has something to find out first.
    void startCall();

    virtual void onCompleted(const sdk::SDKServiceCallEvent& completion) = 0;
    virtual void onFailed(const sdk::SDKExceptionEvent& exception) = 0;

private:
    bool isOwn(const sdk::SDKServiceCallEvent& event) const { return isPending() && event.callId() == _callId; }
    void onException(const sdk::SDKExceptionEvent& exception);
    void fail(const sdk::SDKExceptionEvent& exception);

    QString _completionType;
    ServiceCallOptions _options;
    sdk::CallId _callId = sdk::CallId::None;
};

// `Family` is the service registry's accessor, `ResultClass` a MoxServiceResult.
template <auto Family, class ResultClass>
class MoxServiceCmd : public MoxBaseServiceCmd {
public:
    using Result = ResultClass;

protected:
    using MoxBaseServiceCmd::MoxBaseServiceCmd;

    // The family's service, watched for the one call that must follow.
    auto service() {
        const auto service = std::invoke(Family, *getSDKService());
        watch(service);
        return service;
    }

    // Completes the result, or brings a model in step with it, before the caller hears of it.
    virtual void conclude(Result&) {}

private:
    void onCompleted(const sdk::SDKServiceCallEvent& completion) final {
        Result result;
        result.resultEvent = dynamic_cast<const typename Result::Completion&>(completion);
        finishWith(std::move(result));
    }

    void onFailed(const sdk::SDKExceptionEvent& exception) final {
        Result result;
        result.exceptionEvent = exception;
        finishWith(std::move(result));
    }

    void finishWith(Result result) {
        guarded([&] { conclude(result); });
        finished(std::move(result));
    }
};

}  // namespace tidewheel::moxui
