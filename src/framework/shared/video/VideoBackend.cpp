/*
 * Supplies the default backend, whose streams show nothing: each play logs a warning and then
 * reports a stop, so that whoever waits for the end of the video can go on.
 */
#include "framework/shared/video/VideoBackend.h"

#include "core/core/Log.h"
#include "core/core/Scheduler.h"
#include "stage/display/Shape.h"

namespace tidewheel::games::shared {

namespace {

constexpr Logger logger("VideoBackend");

class UnplayableStream : public VideoStream {
public:
    bool attachToSurface(QSizeF) override { return false; }
    Ref<DisplayObject> createView(QSizeF) override { return make<Shape>(); }
    void close() override { Scheduler::cancel(_end); }

    void play(const QString& url) override {
        logger.warn("No codec to play {0}", url);
        // Posted, so that play() returns before the stop is reported; close() cancels it if it is
        // still waiting.
        _end =
            Scheduler::post(weakly(this, [this] { dispatchEvent(VideoStreamEvent(VideoStreamEvent::PLAY_STOPPED)); }));
    }

private:
    Scheduler::TaskId _end;
};

struct BackendWithoutCodec : VideoBackend {
    Ref<VideoStream> openStream() override { return make<UnplayableStream>(); }
};

}  // namespace

Ref<VideoBackend> VideoBackend::makeDefault() {
    return make<BackendWithoutCodec>();
}

}  // namespace tidewheel::games::shared
