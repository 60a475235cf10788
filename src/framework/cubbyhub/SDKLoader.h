#pragma once

// Loaders that can be put to sleep. Asleep they hold back INIT, COMPLETE and ERROR, which they deliver in order at
// wake-up, and drop PROGRESS. A failure is reported through SDKUtils: as fatal when nobody has listened for ERROR.

#include "core/core/Value.h"
#include "stage/clip/Loader.h"

#include <deque>

namespace tidewheel::cubbyhub {

class SDKLoaderEvent : public EventKind<SDKLoaderEvent> {
public:
    static constexpr auto INIT = "INIT";
    static constexpr auto COMPLETE = "COMPLETE";
    static constexpr auto PROGRESS = "PROGRESS";
    static constexpr auto ERROR = "ERROR";
    static constexpr auto FATAL_ERROR = "FATAL_ERROR";

    using EventKind::EventKind;

    qint64 bytesLoaded() const { return _bytesLoaded; }
    qint64 bytesTotal() const { return _bytesTotal; }
    // 0 while the total is unknown.
    double percentLoaded() const { return _bytesTotal > 0 ? 100.0 * double(_bytesLoaded) / double(_bytesTotal) : 0; }
    void setProgress(qint64 loaded, qint64 total) { std::tie(_bytesLoaded, _bytesTotal) = std::tie(loaded, total); }

    const std::optional<ErrorEvent>& errorEvent() const { return _errorEvent; }
    void setErrorEvent(const ErrorEvent& event) { _errorEvent.emplace(event.type(), event.text()); }
    QString error() const { return _errorEvent ? _errorEvent->type() + ": " + _errorEvent->text() : QString(); }

private:
    qint64 _bytesLoaded = 0;
    qint64 _bytesTotal = 0;
    std::optional<ErrorEvent> _errorEvent;
};

// Mixed into one of the runtime's loaders, whose notices it turns into SDKLoaderEvents.
class SleepAwareLoader : public virtual EventDispatcher {
public:
    SleepAwareLoader();

    void sleep() { _isSleeping = true; }
    void wakeup();
    // Closes a load under way. What has been loaded stays usable, and what is held stays held.
    virtual void destroy() = 0;

protected:
    void addListener(EventListener listener) override;

private:
    void onProgress(const ProgressEvent& notice);
    void onFailure(const ErrorEvent& notice);
    void deliver(const SDKLoaderEvent& event);

    bool _trapsErrors = false;
    bool _isSleeping = false;
    std::deque<SDKLoaderEvent> _held;
};

// Loads a picture or a clip file.
class SDKLoader : public Loader, public SleepAwareLoader {
public:
    void destroy() override { close(); }

    // For the caller's own use.
    Value data;
};

}  // namespace tidewheel::cubbyhub
