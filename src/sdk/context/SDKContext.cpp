/*
 * Drives a platform context through its life cycle and reports the moves as events. Initialize,
 * start, finish, destroy and fail pass through REQUESTED, PROCESSING and COMPLETED, while pause,
 * resume and back send an event and leave state and status alone. The virtual validate and
 * internal steps let a subclass hold a chain and continue it later; without overrides the chain
 * runs synchronously inside the request. A start or finish asked for during a pause is stored
 * under RESUME and asked for again on resuming.
 */
#include "sdk/context/SDKContext.h"

#include "sdk/utils/SDKLogger.h"

#include <utility>

namespace tidewheel::platform::sdk {

using States = SDKContextStates;
using Status = SDKContextStatus;

void SDKContext::requestInitialization(Ref<ISDKContextConfig> config) {
    sdkLog().debug(__func__);
    // Stored before the first state event, so its listeners can already read the configuration. A
    // null argument replaces an earlier one.
    _config = std::move(config);
    setStateAndStatus(States::INITIALIZE, Status::REQUESTED);
    validateInitialization();
}

void SDKContext::validateInitialization() {
    sdkLog().debug(__func__);
    initialize();
}

void SDKContext::initialize() {
    sdkLog().debug(__func__);
    setStateAndStatus(States::INITIALIZE, Status::PROCESSING);
    internalInitialize();
}

void SDKContext::internalInitialize() {
    sdkLog().debug(__func__);
    complete(States::INITIALIZE, SDKContextEvent::INITIALIZED);
}

void SDKContext::requestDestruction() {
    sdkLog().debug(__func__);
    setStateAndStatus(States::DESTROY, Status::REQUESTED);
    validateDestruction();
}

void SDKContext::validateDestruction() {
    sdkLog().debug(__func__);
    destroy();
}

void SDKContext::destroy() {
    sdkLog().debug(__func__);
    setStateAndStatus(States::DESTROY, Status::PROCESSING);
    // Drops a start or finish that still waits for a resume, so that it cannot run on a context
    // being destroyed.
    cancelAllCallLaters();
    internalDestroy();
}

void SDKContext::internalDestroy() {
    sdkLog().debug(__func__);
    complete(States::DESTROY, SDKContextEvent::DESTROYED);
}

void SDKContext::requestStart() {
    sdkLog().debug(__func__);
    if (_paused) {
        // State and status stay as they are for now. The whole request is repeated later, so it
        // tests the pause again and waits once more if the context is paused anew.
        callLaterOnStateCompleted(States::RESUME, [this] { requestStart(); });
        return;
    }
    setStateAndStatus(States::START, Status::REQUESTED);
    validateStart();
}

void SDKContext::validateStart() {
    sdkLog().debug(__func__);
    start();
}

void SDKContext::start() {
    sdkLog().debug(__func__);
    setStateAndStatus(States::START, Status::PROCESSING);
    internalStart();
}

void SDKContext::internalStart() {
    sdkLog().debug(__func__);
    complete(States::START, SDKContextEvent::STARTED);
}

void SDKContext::requestFinish() {
    sdkLog().debug(__func__);
    if (_paused) {
        callLaterOnStateCompleted(States::RESUME, [this] { requestFinish(); });
        return;
    }
    setStateAndStatus(States::FINISH, Status::REQUESTED);
    validateFinish();
}

void SDKContext::validateFinish() {
    sdkLog().debug(__func__);
    finish();
}

void SDKContext::finish() {
    sdkLog().debug(__func__);
    setStateAndStatus(States::FINISH, Status::PROCESSING);
    internalFinish();
}

void SDKContext::internalFinish() {
    sdkLog().debug(__func__);
    // Does not go through complete(), because the event is sent only if somebody listens;
    // otherwise the context moves straight on to DESTROY.
    setStateAndStatus(States::FINISH, Status::COMPLETED);
    if (hasEventListener(SDKContextEvent::FINISHED))
        dispatchEvent(SDKContextEvent(SDKContextEvent::FINISHED));
    else
        requestDestruction();
}

void SDKContext::requestFailure() {
    sdkLog().debug(__func__);
    setStateAndStatus(States::FAIL, Status::REQUESTED);
    validateFailure();
}

void SDKContext::validateFailure() {
    sdkLog().debug(__func__);
    fail();
}

void SDKContext::fail() {
    sdkLog().debug(__func__);
    setStateAndStatus(States::FAIL, Status::PROCESSING);
    internalFail();
}

void SDKContext::internalFail() {
    sdkLog().debug(__func__);
    complete(States::FAIL, SDKContextEvent::FAILED);
}

void SDKContext::requestResume() {
    sdkLog().debug(__func__);
    validateResume();
}

void SDKContext::validateResume() {
    sdkLog().debug(__func__);
    resume();
}

void SDKContext::resume() {
    sdkLog().debug(__func__);
    // Cleared before the deferred calls run, since they test it and would otherwise queue
    // themselves again.
    _paused = false;
    internalResume();
}

void SDKContext::internalResume() {
    sdkLog().debug(__func__);
    dispatchEvent(SDKContextEvent(SDKContextEvent::RESUMED));
    callLaterByState(States::RESUME);
}

void SDKContext::requestPause() {
    sdkLog().debug(__func__);
    validatePause();
}

void SDKContext::validatePause() {
    sdkLog().debug(__func__);
    pause();
}

void SDKContext::pause() {
    sdkLog().debug(__func__);
    _paused = true;
    internalPause();
}

void SDKContext::internalPause() {
    sdkLog().debug(__func__);
    dispatchEvent(SDKContextEvent(SDKContextEvent::PAUSED));
}

void SDKContext::requestBack() {
    sdkLog().debug(__func__);
    validateBack();
}

void SDKContext::validateBack() {
    sdkLog().debug(__func__);
    back();
}

void SDKContext::back() {
    sdkLog().debug(__func__);
    internalBack();
}

void SDKContext::internalBack() {
    sdkLog().debug(__func__);
    dispatchEvent(SDKContextEvent(SDKContextEvent::BACKED));
}

void SDKContext::complete(const QString& state, const QString& eventType) {
    // The status is settled before the event, so an INITIALIZED listener may call requestStart at
    // once and nothing here overwrites the START state afterwards.
    setStateAndStatus(state, Status::COMPLETED);
    dispatchEvent(SDKContextEvent(eventType));
}

void SDKContext::setStateAndStatus(const QString& state, const QString& status) {
    // Both fields change before either event, so a listener does not see a new state with an old
    // status. Going from initialize/completed to start/requested sends both events, going on to
    // start/processing sends only STATUS_CHANGED, and repeating the same pair sends none.
    const QString previousState = std::exchange(_state, state);
    const QString previousStatus = std::exchange(_status, status);
    if (state != previousState)
        dispatchEvent(SDKContextStateEvent(SDKContextStateEvent::STATE_CHANGED, state, previousState));
    if (status != previousStatus)
        dispatchEvent(SDKContextStatusEvent(SDKContextStatusEvent::STATUS_CHANGED, status, previousStatus));
}

void SDKContext::callLaterOnStateCompleted(const QString& state, std::function<void()> call) {
    sdkLog().debug(__func__);
    _callLaters[state].push_back(std::move(call));
}

void SDKContext::callLaterByState(const QString& state) {
    // Taken out first, so that what these calls defer waits for the next time.
    const auto entry = _callLaters.extract(state);
    if (!entry)
        return;
    // Runs in the order of asking: a start and then a finish deferred in one pause run as start,
    // finish. The list now belongs to this function, so a call may defer or cancel others without
    // disturbing the loop.
    for (const auto& call : entry.mapped())
        call();
}

}  // namespace tidewheel::platform::sdk
