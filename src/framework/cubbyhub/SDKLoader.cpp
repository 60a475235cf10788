/*
 * Listens to the loader's own notices and sends them on as SDKLoaderEvents. INIT, COMPLETE and
 * trapped errors pass through deliver(), which queues them during sleep until wakeup() empties the
 * queue.
 */
#include "framework/cubbyhub/SDKLoader.h"

#include "framework/cubbyhub/SDKUtils.h"

namespace tidewheel::cubbyhub {

SleepAwareLoader::SleepAwareLoader() {
    addEventListener(Event::INIT, this, [this] { deliver(SDKLoaderEvent(SDKLoaderEvent::INIT)); });
    addEventListener(Event::COMPLETE, this, [this] { deliver(SDKLoaderEvent(SDKLoaderEvent::COMPLETE)); });
    addEventListener(ProgressEvent::PROGRESS, this, &SleepAwareLoader::onProgress);
    addEventListener(ErrorEvent::IO_ERROR, this, &SleepAwareLoader::onFailure);
    addEventListener(ErrorEvent::SECURITY_ERROR, this, &SleepAwareLoader::onFailure);
}

void SleepAwareLoader::wakeup() {
    const Ref<SleepAwareLoader> self = this;
    _isSleeping = false;
    // A listener may call sleep() again, which ends the loop and leaves the rest queued. Each
    // event is removed before it is sent, so a nested wakeup() cannot send it twice.
    while (!_isSleeping && !_held.empty()) {
        const SDKLoaderEvent event = _held.front();
        _held.pop_front();
        dispatchEvent(event);
    }
}

void SleepAwareLoader::addListener(EventListener listener) {
    // Stays set once an ERROR listener has been added, even if that listener is removed later.
    _trapsErrors |= listener.id.type == SDKLoaderEvent::ERROR;
    EventDispatcher::addListener(std::move(listener));
}

void SleepAwareLoader::onProgress(const ProgressEvent& notice) {
    if (_isSleeping)
        return;
    SDKLoaderEvent event(SDKLoaderEvent::PROGRESS);
    event.setProgress(notice.bytesLoaded(), notice.bytesTotal());
    dispatchEvent(event);
}

void SleepAwareLoader::onFailure(const ErrorEvent& notice) {
    SDKLoaderEvent event(SDKLoaderEvent::ERROR);
    event.setErrorEvent(notice);
    // Reports go out at once, even during sleep; only the ERROR event waits.
    if (!_trapsErrors)
        return SDKUtils::reportFatalError(event.error());
    SDKUtils::reportError(event.error());
    deliver(event);
}

void SleepAwareLoader::deliver(const SDKLoaderEvent& event) {
    if (_isSleeping)
        _held.push_back(event);
    else
        dispatchEvent(event);
}

}  // namespace tidewheel::cubbyhub
