/*
 * Plays sequences of spoken clips on a small scene and checks voices, cues, the shield, callbacks
 * and the return to the idle animation. A test builds a sequence with speech, hands it to the
 * player with play and waits for the callback count to rise. The player runs the items one after
 * the other on the same host clip, and the shield holds back clicks meanwhile unless the options
 * say otherwise. The later tests interrupt this path by a tap, a new sequence, sleep, stop or
 * destroy, and check what still happens afterwards.
 */
#include "framework/shared/sequence/SequencePlayer.h"

#include "framework/shared/display/ScreenShield.h"
#include "framework/shared/loading/GameAssetsProxy.h"
#include "framework/shared/sequence/SequencesAssetLoop.h"
#include "framework/shared/sequence/SpeakingClip.h"
#include "stage/clip/Clip.h"
#include "stage/clip/ClipLibrary.h"
#include "support/stage/SoundRecorder.h"
#include "support/stage/StageTest.h"

namespace tidewheel::games::shared {

namespace {

using testing::ElementsAre;

// The talk label runs from frame 2 to the stop on frame 8, with a speaking loop marked from 3 to
// 6. CUE_1 is inside that loop, so its frame can be passed more than once during a voice. The rest
// label, frames 9 to 14, is the idle animation.
constexpr auto SCENE = R"(
symbol Mouth
  state closed
  state open
symbol Host
  frame 1: stop
  frame 2 talk
  frame 3: emit SPEAK_LOOP_START
  frame 4: emit CUE_1
  frame 6: emit SPEAK_LOOP_END
  frame 8: stop, emit END
  frame 9 rest
  frame 14: emit END, stop
  part mouth = Mouth
symbol Scene
  part floor = rect 0,0,1024,768
  part host = Host
)";

class SequencePlayerTest : public StageTest {
protected:
    SequencePlayerTest() {
        stage().addChild(scene);
        player->setIdleAnimation(host, "rest");
    }

    // The items carry the name of their voice, so a cue that arrives at the sequence can be traced
    // back to its item.
    Ref<Sequence> speech(const QStringList& voices) {
        const auto sequence = make<Sequence>();
        for (const QString& voice : voices)
            sequence->add(make<SpeakingClip>(host, "talk", fixtureSound(voice), voice), {"CUE_1"});
        return sequence;
    }

    void play(Ref<Sequence> sequence, PlayOptions options = {}) {
        player->execute(
            std::move(sequence), [this] { ++callbacks; }, options);
    }

    // The count is copied when the wait begins, so an earlier callback does not satisfy it. Call
    // this while the sequence is still running; for one that has already ended it would wait in
    // vain.
    bool untilCalledBack() {
        return until([this, before = callbacks] { return callbacks > before; });
    }
    bool isIdling() const { return host->isPlaying() && host->currentLabel() == "rest"; }

    Ref<Clip> scene = ClipLibrary::parse(SCENE, "scene.clip").createContent();
    Clip* host = scene->child("host");
    Ref<SequencePlayer> player = make<SequencePlayer>(scene);
    SoundRecorder sounds;
    int callbacks = 0;
};

TEST_F(SequencePlayerTest, SpeaksItemsInTurnUnderTheShieldWithOneCueEach) {
    const auto sequence = speech({"swell", "beep"});
    EventRecorder cues(sequence, {"CUE_1"});
    EventRecorder clicks(scene, {MouseEvent::CLICK});
    play(sequence);
    advance(900);
    // This tap must neither reach the scene nor start the second voice; the same tap after the end
    // gets through.
    tap(QPointF(10, 10));
    EXPECT_THAT(sounds.names(), ElementsAre("swell"));
    EXPECT_EQ(clicks.count(), 0);

    ASSERT_TRUE(untilCalledBack());
    EXPECT_THAT(sounds.names(), ElementsAre("swell", "beep"));
    ASSERT_EQ(cues.count(), 2);
    EXPECT_EQ(cues.last<SequenceEvent>().cueHandlerClip()->cueName(), "beep");
    tap(QPointF(10, 10));
    EXPECT_EQ(clicks.count(), 1);
    advance(2000);
    EXPECT_TRUE(isIdling());
    EXPECT_EQ(callbacks, 1);
}

TEST_F(SequencePlayerTest, SkipsMissingVoicesAndItemsWithoutTheirLabel) {
    // The null voice and the empty sound are passed over within one item. The scene has no label
    // "dance", so that whole item is skipped, and the sequence still reaches its callback.
    const SpeakingClip::Voices voices{fixtureSound("beep"), nullptr, make<Sound>(), fixtureSound("swell")};
    play(
        make<Sequence>(Sequence::Items{make<CueHandlerClip>(host, "dance"), make<SpeakingClip>(host, "talk", voices)}));
    ASSERT_TRUE(untilCalledBack());
    EXPECT_THAT(sounds.names(), ElementsAre("beep", "swell"));
    EXPECT_FALSE(ScreenShield::isUp());
}

TEST_F(SequencePlayerTest, ATapSkipsOnlyASkippableSequenceAndClosesTheMouth) {
    EventRecorder ends(player, {SequencePlayerEvent::SEQUENCE_PLAYER_END});
    play(speech({"swell", "beep"}), {.skippable = true});
    // Waits for an open mouth, as otherwise finding it closed later would prove nothing.
    ASSERT_TRUE(until([this] { return host->child("mouth")->currentLabel() == "open"; }));
    tap(QPointF(10, 10));
    // A skip calls back within the tap itself. The second voice is never started, and no
    // SEQUENCE_PLAYER_END is sent.
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(sounds.playing("swell"));
    advance(3000);
    EXPECT_EQ(host->child("mouth")->currentLabel(), "closed");
    EXPECT_THAT(sounds.names(), ElementsAre("swell"));
    EXPECT_EQ(ends.count(), 0);
    EXPECT_TRUE(isIdling());
}

TEST_F(SequencePlayerTest, ANewSequenceReplacesTheOldWithoutItsCallback) {
    const auto old = speech({"swell", "swell"});
    play(old);
    advance(300);
    // The new sequence takes over without a shield, so the one put up for the old sequence has to
    // come down. Of the two callbacks just the new one arrives.
    play(speech({"beep"}), {.useShield = false});
    EXPECT_FALSE(ScreenShield::isUp());
    old->destroy();  // Again, and the clip is no longer its to stop.
    advance(5000);
    EXPECT_EQ(callbacks, 1);
    EXPECT_THAT(sounds.names(), ElementsAre("swell", "beep"));
}

// The block is for the touches that would replay a voice; a sequence executed meanwhile is the screen's own.
TEST_F(SequencePlayerTest, WhileBlockedItStillPlaysWhatItIsGivenAndCallsBackAtItsEnd) {
    play(speech({"beep"}));
    player->disableRollOverOnSequenceEnd();
    ASSERT_TRUE(untilCalledBack());
    // The block outlives the callback by more than these 300 ms, which leaves time to execute
    // something under it.
    advance(300);
    ASSERT_TRUE(player->playBackBlocked());
    play(speech({"swell"}));
    // Still the callback of the first sequence: the second must not call back before it has been
    // played.
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(ScreenShield::isUp());
    ASSERT_TRUE(untilCalledBack());
    EXPECT_THAT(sounds.names(), ElementsAre("beep", "swell"));
    EXPECT_FALSE(player->playBackBlocked());
}

TEST_F(SequencePlayerTest, TheBlockOutlastsSleepButNotASequenceThatIsStopped) {
    play(speech({"swell"}));
    player->disableRollOverOnSequenceEnd();
    player->sleep();
    advance(1000);
    player->wakeup();
    // The second spent asleep does not use up the block.
    EXPECT_TRUE(player->playBackBlocked());

    player->stop();
    EXPECT_FALSE(player->playBackBlocked());
}

TEST_F(SequencePlayerTest, SleepHoldsTheVoiceAndWakingResumesItAtTheSamePlace) {
    play(speech({"swell"}));
    advance(600);
    const double position = sounds.playing("swell")->position();
    player->sleep();
    advance(5000);
    EXPECT_FALSE(sounds.playing("swell"));
    player->wakeup();
    EXPECT_NEAR(sounds.playing("swell")->position(), position, 1);
    EXPECT_TRUE(untilCalledBack());
}

TEST_F(SequencePlayerTest, SleepBetweenTwoItemsStartsNothing) {
    const auto sequence = speech({"beep", "swell"});
    // The low priority puts this listener behind those of higher priority for the same event, so
    // the player falls asleep after the first item has ended and before the second is heard.
    sequence->list().front()->addEventListener(CueEvent::END, owner(), [this] { player->sleep(); }, {.priority = -1});
    play(sequence);
    advance(5000);
    EXPECT_THAT(sounds.names(), ElementsAre("beep"));
    player->wakeup();
    ASSERT_TRUE(untilCalledBack());
    EXPECT_THAT(sounds.names(), ElementsAre("beep", "swell"));
}

TEST_F(SequencePlayerTest, EmptyAndMissingSequencesEndAtOnceAndADestroyedPlayerPlaysAgain) {
    play(make<Sequence>());
    play(nullptr);
    // Both call back inside execute, without any time passing.
    EXPECT_EQ(callbacks, 2);
    EXPECT_TRUE(logged().contains("sequence NULL"));

    play(speech({"swell"}));
    player->disableRollOverOnSequenceEnd();
    // Destroyed before any time has passed, so its voice is not heard and its callback does not
    // come; the second call must change nothing. The third callback counted below belongs to
    // "beep".
    player->destroy();
    player->destroy();
    EXPECT_FALSE(ScreenShield::isUp());
    play(speech({"beep"}));
    advance(5000);
    EXPECT_EQ(callbacks, 3);
    EXPECT_THAT(sounds.names(), ElementsAre("beep"));
}

TEST_F(SequencePlayerTest, HintsComeInACircleAndAreLoadedOnce) {
    Files::setApplicationFolder(fixturePath("sound"));
    GameAssetsProxy::getInstance()->loadAssets({make<GameAsset>("data", "hints.xml")});
    advance(100);
    // There are hints for number 1 but none for number 3, and this is refused on construction.
    EXPECT_THROW(make<SequencesAssetLoop>(3), Error);

    const auto loop = make<SequencesAssetLoop>(1);
    EventRecorder loaded(loop, {SequencesAssetLoop::LOAD_COMPLETED});
    QStringList hints;
    // The first two hints have to be loaded, so their event comes later. The third turn is back at
    // the first hint, which is already there, and the event is sent during the call to loadAssets.
    for (const bool isLoaded : {false, false, true}) {
        loaded.clear();
        loop->loadAssets();
        EXPECT_EQ(loaded.count() == 1, isLoaded);
        ASSERT_TRUE(until([&] { return loaded.count() == 1; }));
        play(loop->getSequence(host));
        hints.append(loop->sequenceAssetId());
        ASSERT_TRUE(untilCalledBack());
    }
    EXPECT_THAT(hints, ElementsAre("first", "second", "first"));
    EXPECT_THAT(sounds.names(), ElementsAre("beep", "swell", "beep"));
}

}  // namespace

}  // namespace tidewheel::games::shared
