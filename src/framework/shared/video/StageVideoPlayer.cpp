/*
 * Opens a stream for a video, puts it on the stage and reports its start and its end. Stream
 * events pass through a VideoStreamClient to the player, which turns them into events of its own.
 * A finished, skipped or repeated video goes through end(), which clears up and then reports.
 * destroy() releases what a start set up and also runs before each new start; the record of played
 * addresses outlives it.
 */
#include "framework/shared/video/StageVideoPlayer.h"

#include "core/core/Error.h"
#include "stage/display/InputEvents.h"
#include "stage/display/Stage.h"

namespace tidewheel::games::shared {

VideoStreamClient::VideoStreamClient(VideoStream* stream) : _stream(stream) {
    stream->addEventListener(VideoStreamEvent::ON_METADATA, this, &VideoStreamClient::onMetadata);
}

void VideoStreamClient::addStatusListener() {
    for (const char* type : {VideoStreamEvent::PLAY_STARTED, VideoStreamEvent::PLAY_STOPPED})
        _stream->addEventListener(type, this, &VideoStreamClient::onStatus);
}

void VideoStreamClient::removeStatusListener() {
    for (const char* type : {VideoStreamEvent::PLAY_STARTED, VideoStreamEvent::PLAY_STOPPED})
        _stream->removeEventListener(type, this, &VideoStreamClient::onStatus);
}

void VideoStreamClient::clear() {
    if (const Ref<VideoStream> stream = std::move(_stream))
        stream->removeEventListeners(this);
}

void VideoStreamClient::onMetadata(const VideoStreamEvent& event) {
    // Stored first, so that listeners can already read duration().
    _duration = event.duration();
    dispatchEvent(event);
}

void StageVideoPlayer::playWithDisplayObject(DisplayObject* displayObject, const QString& url, VideoOptions options) {
    destroy();
    const auto play = [this, displayObject, url, options] { playWithStage(displayObject->stage(), url, options); };
    if (displayObject->stage()) {
        play();
        return;
    }
    _awaited = displayObject;
    // playWithStage() calls destroy(), which removes this listener, so it starts the video once.
    displayObject->addEventListener(Event::ADDED_TO_STAGE, this, play);
}

void StageVideoPlayer::playWithStage(Stage* stage, const QString& url, VideoOptions options) {
    destroy();
    if (!stage)
        throw Error("Set stage first or use playWithStage");
    if (options.playOnce && _playedUrls.contains(url)) {
        // Sent before this call returns, so a listener for VIDEO_COMPLETE must be in place
        // beforehand.
        end(false);
        return;
    }
    if (options.playOnce)
        _playedUrls.insert(url);
    _stage = stage;
    if (options.skippable)
        stage->addEventListener(MouseEvent::MOUSE_DOWN, this, [this] { end(true); });
    openStream();
    show(*stage, url, options.isMobile);
}

void StageVideoPlayer::openStream() {
    _stream = World::get<VideoBackend>().openStream();
    _client = make<VideoStreamClient>(_stream);
    _client->addStatusListener();
    _client->addEventListener(VideoStreamEvent::PLAY_STARTED, this,
                              [this] { dispatchEvent(StageVideoPlayerEvent(StageVideoPlayerEvent::ON_PLAY)); });
    _client->addEventListener(VideoStreamEvent::PLAY_STOPPED, this, [this] { end(false); });
}

void StageVideoPlayer::show(Stage& stage, const QString& url, bool isMobile) {
    if (!_stream->attachToSurface(stage.stageSize())) {
        // The web view is given the address itself, so the stream is not told to play.
        if (useWebViewAsAlternative && isMobile)
            _view = World::get<VideoBackend>().createWebView(url, stage.stageSize());
        if (_view) {
            stage.addChild(_view);
            return;
        }
        _view = _stream->createView(stage.stageSize());
        stage.addChildAt(_view, 0);
    }
    _stream->play(url);
}

void StageVideoPlayer::end(bool skipped) {
    // Comes before the event, so that a listener can start the next video without having it torn
    // down.
    destroy();
    dispatchEvent(StageVideoPlayerEvent(StageVideoPlayerEvent::VIDEO_COMPLETE, skipped));
}

void StageVideoPlayer::destroy() {
    if (const Ref<DisplayObject> view = std::move(_view))
        view->removeFromParent();
    if (const auto awaited = std::exchange(_awaited, {}).lock())
        awaited->removeEventListeners(this);
    if (const auto stage = std::exchange(_stage, {}).lock())
        stage->removeEventListeners(this);
    // Detached before the stream closes, so that a stop sent by close() is not reported as the end
    // of the video.
    if (const Ref<VideoStreamClient> client = std::move(_client))
        client->clear();
    if (const Ref<VideoStream> stream = std::move(_stream))
        stream->close();
}

}  // namespace tidewheel::games::shared
