/*
 * Moves time by hand through advance() and checks what the sound player, the mouth movement and
 * the MP3 parser make of fixture sounds. The recorder tells which sounds play and at what
 * position, and completions counts calls of the callback handed to playSFX. SoundPlayer is called
 * through static functions, so the calls within a test act on the same channels.
 */
#include "framework/shared/sound/SoundPlayer.h"

#include "framework/shared/sound/Lipsynch.h"
#include "framework/shared/sound/MP3SoundEncoder.h"
#include "stage/clip/ClipLibrary.h"
#include "support/framework/HostedTest.h"
#include "support/stage/SoundRecorder.h"

namespace tidewheel::games::shared {
namespace {

using namespace testing;

class SoundPlayerTest : public HostedTest {
protected:
    SoundRecorder heard;
    int completions = 0;
    const std::function<void()> count = [this] { ++completions; };
};

TEST_F(SoundPlayerTest, SleepResumesEffectsWhereTheyWereAndMusicFromItsStart) {
    SoundPlayer::playSFX(fixtureSound("swell"), 1, 1.2, false, count);
    SoundPlayer::playMusic(fixtureSound("beep"));
    advance(700);
    SoundPlayer::sleep();
    // A second sleep() must not disturb what the first one saved, or the swell would not return at
    // 700.
    SoundPlayer::sleep();
    advance(5000);
    EXPECT_FALSE(heard.playing("swell") || heard.playing("beep"));

    SoundPlayer::wakeup();
    EXPECT_EQ(heard.playing("swell")->position(), 700);
    EXPECT_EQ(heard.playing("swell")->volume(), 1.2);
    EXPECT_EQ(heard.playing("beep")->position(), 0);
    // 700 before the sleep and 301 after it make 1001, enough for the swell to end; the 5000 spent
    // asleep do not count.
    advance(301);
    EXPECT_EQ(completions, 1);

    SoundPlayer::stopMusic();
    heard.take();
    SoundPlayer::sleep();
    SoundPlayer::wakeup();
    EXPECT_THAT(heard.take(), IsEmpty()) << "what has ended or was stopped stays silent";
}

TEST_F(SoundPlayerTest, AChannelPlaysOneSoundAndRefusesNonsense) {
    SoundPlayer::playSFX(fixtureSound("swell"), 2, 0.6, false, count);
    SoundPlayer::playSFX(nullptr, 2);
    EXPECT_TRUE(heard.playing("swell"));
    SoundPlayer::playSFX(fixtureSound("beep"), 2);
    EXPECT_FALSE(heard.playing("swell"));
    advance(2000);

    // The swell was replaced, not finished, so its callback stays uncalled.
    EXPECT_EQ(completions, 0);
    EXPECT_THAT(takeReports(), ElementsAre("ERROR: SoundPlayer : ERROR : sound null"));
    EXPECT_THROW(SoundPlayer::playSFX(fixtureSound("beep"), 5), Error);
}

TEST_F(SoundPlayerTest, TheMouthFollowsTheLoudnessOfTheVoice) {
    const auto face = ClipLibrary::load(fixturePath("loading/face.clip")).createContent();
    const auto lipsynch = make<Lipsynch>(face, fixtureSound("swell")->play());
    lipsynch->start();
    advance(160);
    for (const int frame : {10, 1, 3, 5}) {
        // The checks fall at 160, 410, 660 and 910. The last allows a neighbouring frame and adds
        // no time, so destroy() follows at 910.
        EXPECT_NEAR(face->child("mouth")->currentFrame(), frame, frame == 5 ? 1 : 0);
        advance(frame == 5 ? 0 : 250);
    }
    lipsynch->destroy();
    EXPECT_FALSE(heard.playing("swell"));
}

TEST_F(SoundPlayerTest, TheParserFindsWholeFramesAmongOtherBytes) {
    const auto frames = [](const char* header, int length, int number) {
        return QByteArray::fromHex(header).leftJustified(length, '\0').repeated(number);
    };
    const QByteArray stereo = frames("fffb9040", 417, 5);
    // The filling is FF, the byte that frames begin with, and still the first frame must be found
    // behind the tag.
    const QByteArray tag = QByteArray::fromHex("49443303000000000768").leftJustified(1010, '\xff');
    // Two stray bytes in front cost two frames: the first one reported starts at 2 + 2 * 417 =
    // 836, which leaves three of five. A byte missing at the end costs only the last frame.
    const struct {
        QByteArray bytes;
        int start, length, number, rateCode, channels;
    } cases[] = {
        {tag + stereo, 1010, 417, 5, 3, 2},
        {"xx" + stereo, 836, 417, 3, 3, 2},
        {stereo.chopped(1), 0, 417, 4, 3, 2},
        {frames("fff380c0", 208, 3), 0, 208, 3, 2, 1},
    };
    const auto parser = make<MP3Parser>();
    for (const auto& expected : cases) {
        // One parser serves all cases, so loading must reset the reading position.
        parser->loadBytes(expected.bytes);
        for (int index = 0; index < expected.number; ++index)
            EXPECT_EQ(parser->getNextFrame().value().start, expected.start + index * expected.length);
        EXPECT_FALSE(parser->getNextFrame());
        EXPECT_EQ(parser->rateCode(), expected.rateCode);
        EXPECT_EQ(parser->channels(), expected.channels);
    }
    EXPECT_THROW(parser->loadBytes(tag.left(500)), Error);
}

}  // namespace
}  // namespace tidewheel::games::shared
