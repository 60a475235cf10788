/*
 * Checks how sounds load, play, loop, mix and end while the test itself moves the clock. Loads
 * report during settle, and advance moves playback on by milliseconds. Some tests read position,
 * peaks and end events from a channel without a device; others plug in a tape that keeps the
 * samples written to it and measure those. The expected numbers rest on a beep of 200 ms and a
 * swell of 1000 ms.
 */
#include "stage/sound/AudioOutput.h"
#include "support/core/RuntimeTest.h"
#include "support/stage/SoundRecorder.h"

namespace tidewheel {
namespace {

using testing::ElementsAre;

// A device that takes sound at the pace of the clock, a little ahead of it.
class Tape : public AudioOutput {
public:
    std::optional<int> framesWanted() override {
        if (isUnplugged)
            return std::nullopt;
        // The tape reaches from clock zero to 50 ms ahead of now: at 100 ms it wants 150 ms of
        // frames in all, less those it already holds.
        return int((Clock::now() + 50) * RATE / 1000) - int(samples.size()) / CHANNELS;
    }

    void write(std::span<const std::int16_t> more) override { samples.insert(samples.end(), more.begin(), more.end()); }

    // Gives the peak of one side as a share of full scale. A stretch that is not yet recorded
    // makes at() throw.
    double loudest(int fromMillisecond, int toMillisecond, Samples::Side side) const {
        int level = 0;
        for (int frame = fromMillisecond * RATE / 1000; frame < toMillisecond * RATE / 1000; ++frame)
            level = std::max(level, std::abs(samples.at(size_t(frame * CHANNELS + side))));
        return level / 32768.0;
    }

    // A plain tone rises through zero once a cycle, so 88 crossings in 200 ms mean 440 Hz.
    int risingCrossings(int toMillisecond) const {
        int count = 0;
        for (int frame = 1; frame < toMillisecond * RATE / 1000; ++frame)
            count += samples.at(size_t(frame - 1) * CHANNELS) < 0 && samples.at(size_t(frame) * CHANNELS) >= 0;
        return count;
    }

    std::vector<std::int16_t> samples;
    bool isUnplugged = false;
};

class SoundTest : public RuntimeTest {
protected:
    Ref<Tape> plugIn() {
        const auto tape = make<Tape>();
        World::set<AudioOutput>(tape);
        return tape;
    }
};

TEST_F(SoundTest, LoadsReportOnALaterTurn) {
    const QString damaged = scratchFolder() + "/damaged.mp3";
    ASSERT_TRUE(Files::write(damaged, QByteArray(4000, 'x')));
    const QStringList types{Event::COMPLETE, ErrorEvent::IO_ERROR};
    EventRecorder events(fixtureSound("beep"), types);
    events.listen(fixtureSound("missing"), types);
    events.listen(make<Sound>(Files::addressOf(damaged)), types);
    const auto closed = fixtureSound("beep");
    events.listen(closed, types);
    // Closing before the load has reported silences it, so four sounds give three events.
    closed->close();

    EXPECT_EQ(events.count(), 0);
    settle();
    EXPECT_THAT(events.types(), ElementsAre("complete", "ioError", "ioError"));
    EXPECT_DOUBLE_EQ(closed->length(), 200);
    EXPECT_FALSE(fixtureSound("missing")->play());
    EXPECT_FALSE(Sound::fromBytes("not a sound"));
}

// A sound from a file reads it again when it is decoded again, which may be after the file has gone.
TEST_F(SoundTest, ASoundWhoseFileHasGoneSinceItLoadedPlaysNothing) {
    const QString copy = scratchFolder() + "/copy.mp3";
    ASSERT_TRUE(QFile::copy(Files::localPath(fixtureSound("beep")->url()), copy));
    const auto sound = make<Sound>(Files::addressOf(copy));
    settle();
    ASSERT_TRUE(sound->isPlayable());
    ASSERT_TRUE(QFile::remove(copy));
    EXPECT_FALSE(sound->play());
    EXPECT_EQ(sound->length(), 0);
}

TEST_F(SoundTest, PositionPeaksAndEndGoByTheClockWithoutADevice) {
    SoundRecorder heard;
    EventRecorder events(fixtureSound("swell")->play(), {Event::SOUND_COMPLETE});
    const auto channel = heard.playing("swell");

    // Each pass takes 249 ms, so the peaks are read at 100, 349, 598 and 847 ms, and the passes
    // end at 996.
    for (const double level : {0.8, 0.0, 0.2, 0.4}) {
        advance(100);
        EXPECT_NEAR(channel->leftPeak(), level, 0.06);
        EXPECT_NEAR(channel->rightPeak(), 0, 0.02);
        advance(149);
    }
    EXPECT_DOUBLE_EQ(channel->position(), 996);
    EXPECT_EQ(events.count(), 0);
    advance(5);
    EXPECT_EQ(events.count(), 1);
    EXPECT_DOUBLE_EQ(channel->position(), 1000);
    EXPECT_EQ(channel->leftPeak(), 0);
}

TEST_F(SoundTest, LoopsRestartFromTheBeginningAndStopSendsNoEnd) {
    const auto sound = fixtureSound("beep");
    // 50 ms remain of the first pass and two more of 200 follow, 450 in all, so nothing has ended
    // yet at 449.
    const auto looping = sound->play(150, 2);
    const auto stopped = sound->play();
    EventRecorder events(looping, {Event::SOUND_COMPLETE});
    events.listen(stopped, {Event::SOUND_COMPLETE});

    advance(80);
    stopped->stop();
    EXPECT_DOUBLE_EQ(looping->position(), 30);
    advance(369);
    EXPECT_EQ(events.count(), 0);
    advance(1000);
    EXPECT_EQ(events.count(), 1);
    EXPECT_DOUBLE_EQ(stopped->position(), 80);
}

TEST_F(SoundTest, ChannelsAreMixedAtTheirTruePitchWithRealGain) {
    const auto tape = plugIn();
    fixtureSound("beep")->play(0, 0, 1.2);
    fixtureSound("swell")->play(250);
    advance(800);

    EXPECT_NEAR(tape->risingCrossings(200), 88, 3);
    EXPECT_NEAR(tape->loudest(50, 150, Samples::Right), 0.6, 0.05);
    // The swell started from its 250 ms mark, so 300 to 450 ms on the tape are 550 to 700 of the
    // swell, where its level is 0.2.
    EXPECT_NEAR(tape->loudest(300, 450, Samples::Left), 0.2, 0.03);
    EXPECT_NEAR(tape->loudest(300, 450, Samples::Right), 0, 0.02);
    EXPECT_FALSE(Scheduler::nextDue()) << "the mixer rests when all has been played";
}

TEST_F(SoundTest, OverloadClipsInsteadOfWrappingAndAVanishedDeviceStallsNothing) {
    const auto tape = plugIn();
    EventRecorder events(fixtureSound("beep")->play(0, 1, 4), {Event::SOUND_COMPLETE});
    advance(100);
    // The beep peaks at half of full scale, so a gain of 4 asks for twice full scale. Wrapped
    // samples would change sign and add crossings to the 44.
    EXPECT_NEAR(tape->risingCrossings(100), 44, 3);
    EXPECT_NEAR(tape->loudest(20, 100, Samples::Left), 1, 0.001);

    tape->isUnplugged = true;
    // Two passes of 200 ms end at 400, and this brings the clock to 401.
    advance(301);
    EXPECT_EQ(events.count(), 1);
}

}  // namespace
}  // namespace tidewheel
