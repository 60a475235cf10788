/*
 * Drives the video player with a backend that only takes notes, so the test itself plays the part
 * of the decoder by dispatching stream events. The first test follows one video from waiting for a
 * stage to being skipped, and the second runs with no backend set. The event recorder shows what
 * the player announced in both.
 */
#include "framework/shared/video/StageVideoPlayer.h"

#include "core/core/Error.h"
#include "stage/display/Sprite.h"
#include "support/stage/StageTest.h"

namespace tidewheel::games::shared {

namespace {

struct NotedStream : VideoStream {
    bool attachToSurface(QSizeF) override { return false; }
    Ref<DisplayObject> createView(QSizeF) override { return make<Shape>(); }
    void play(const QString& address) override { url = address; }
    void close() override { url.clear(); }

    // Empty until play() and again after close().
    QString url;
};

struct NotedBackend : VideoBackend {
    Ref<VideoStream> openStream() override { return streams.emplace_back(make<NotedStream>()); }

    // Keeps the streams in the order of opening, so a test can look at them and send events
    // through them.
    std::vector<Ref<NotedStream>> streams;
};

class StageVideoPlayerTest : public StageTest {
protected:
    Ref<StageVideoPlayer> player = make<StageVideoPlayer>();
    // Declared after the player because members are initialized in order and this one needs it.
    EventRecorder events{player, {StageVideoPlayerEvent::ON_PLAY, StageVideoPlayerEvent::VIDEO_COMPLETE}};
};

TEST_F(StageVideoPlayerTest, WaitsForAStageIsSkippedByAPressAndPlaysOnce) {
    const auto backend = make<NotedBackend>();
    World::set<VideoBackend>(backend);
    const auto anchor = make<Sprite>();
    player->playWithDisplayObject(anchor, "intro.mp4", {.skippable = true});
    EXPECT_TRUE(backend->streams.empty());
    stage().addChild(anchor);
    ASSERT_EQ(backend->streams.at(0)->url, "intro.mp4");
    // Index 1 means that one child lies below the anchor; once the video is over, the anchor is
    // the only child left.
    EXPECT_EQ(stage().getChildIndex(anchor), 1);

    backend->streams[0]->dispatchEvent(VideoStreamEvent(VideoStreamEvent::PLAY_STARTED));
    tap(QPointF(5, 5));
    EXPECT_THAT(events.types(), testing::ElementsAre("onPlay", "videoComplete"));
    EXPECT_TRUE(events.last<StageVideoPlayerEvent>().skipped());
    EXPECT_EQ(stage().numChildren(), 1);

    player->playWithStage(&stage(), "intro.mp4");
    EXPECT_FALSE(events.last<StageVideoPlayerEvent>().skipped());
    // The second request for the same address ended without opening another stream.
    EXPECT_EQ(backend->streams.size(), 1u);
}

TEST_F(StageVideoPlayerTest, WithoutACodecOnlyTheLastVideoEnds) {
    EXPECT_THROW(player->playWithStage(nullptr, "one.mp4"), Error);
    player->playWithStage(&stage(), "one.mp4");
    player->playWithStage(&stage(), "two.mp4");
    settle();
    // Two videos were started before settle(), yet one end is announced: the replaced video must
    // not report its own.
    EXPECT_THAT(events.types(), testing::ElementsAre("videoComplete"));
}

}  // namespace

}  // namespace tidewheel::games::shared
