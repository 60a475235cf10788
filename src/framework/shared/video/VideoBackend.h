#pragma once

// What the platform offers for showing a video. The application ships no codec, so the default one plays nothing:
// its streams end at once.

#include "core/core/World.h"
#include "stage/display/DisplayObject.h"

namespace tidewheel::games::shared {

class VideoStreamEvent : public EventKind<VideoStreamEvent> {
public:
    static constexpr auto ON_METADATA = "onMetadata";
    static constexpr auto PLAY_STARTED = "playStarted";
    static constexpr auto PLAY_STOPPED = "playStopped";

    explicit VideoStreamEvent(QString type, double duration = 0) : EventKind(std::move(type)), _duration(duration) {}

    // In seconds, with the metadata.
    double duration() const { return _duration; }

private:
    double _duration;
};

// Sends VideoStreamEvents.
class VideoStream : public EventDispatcher {
public:
    // Shows the stream on the platform's own surface behind the stage. False when there is no such surface.
    virtual bool attachToSurface(QSizeF size) = 0;
    // A display object that shows the stream.
    virtual Ref<DisplayObject> createView(QSizeF size) = 0;
    virtual void play(const QString& url) = 0;
    virtual void close() = 0;
};

class VideoBackend : public Object {
public:
    static Ref<VideoBackend> makeDefault();

    virtual Ref<VideoStream> openStream() = 0;
    // A web view of the address; null where there is none.
    virtual Ref<DisplayObject> createWebView(const QString& /*url*/, QSizeF /*size*/) { return nullptr; }
};

}  // namespace tidewheel::games::shared
