#pragma once

// Plays one video over the whole stage: on the platform's surface when there is one, otherwise beneath everything else
// on the stage or, when asked for on mobile, in a web view.

#include "framework/shared/video/VideoBackend.h"

#include <QSet>

namespace tidewheel::games::shared {

class StageVideoPlayerEvent : public EventKind<StageVideoPlayerEvent> {
public:
    static constexpr auto VIDEO_COMPLETE = "videoComplete";
    static constexpr auto ON_PLAY = "onPlay";

    explicit StageVideoPlayerEvent(QString type, bool skipped = false)
        : EventKind(std::move(type)), _skipped(skipped) {}

    bool skipped() const { return _skipped; }

private:
    bool _skipped;
};

// Listens to a stream, keeps its duration and sends its events on.
class VideoStreamClient : public EventDispatcher {
public:
    explicit VideoStreamClient(VideoStream* stream);

    // For the start and the stop of playback.
    void addStatusListener();
    void removeStatusListener();
    void clear();
    double duration() const { return _duration; }

private:
    void onMetadata(const VideoStreamEvent& event);
    void onStatus(const VideoStreamEvent& event) { dispatchEvent(event); }

    Ref<VideoStream> _stream;
    double _duration = 0;
};

struct VideoOptions {
    bool isMobile = false;
    bool skippable = false;  // by a press anywhere
    bool playOnce = true;    // an address that was started so before ends at once
};

class StageVideoPlayer : public EventDispatcher {
public:
    // Both replace a video that is playing, which then sends no VIDEO_COMPLETE.
    // Waits until the object is on a stage.
    void playWithDisplayObject(DisplayObject* displayObject, const QString& url, VideoOptions options = {});
    // Throws Error without a stage.
    void playWithStage(Stage* stage, const QString& url, VideoOptions options = {});
    void destroy();

    bool useWebViewAsAlternative = false;

private:
    void openStream();
    void show(Stage& stage, const QString& url, bool isMobile);
    void end(bool skipped);

    Weak<DisplayObject> _awaited;
    Weak<Stage> _stage;
    Ref<VideoStream> _stream;
    Ref<VideoStreamClient> _client;
    Ref<DisplayObject> _view;
    QSet<QString> _playedUrls;
};

}  // namespace tidewheel::games::shared
