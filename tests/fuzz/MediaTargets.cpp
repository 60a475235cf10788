// What the game loads: clips and sounds.

#include "core/io/Files.h"
#include "framework/shared/sound/MP3SoundEncoder.h"
#include "fuzz/Fuzz.h"
#include "stage/clip/Clip.h"
#include "stage/clip/ClipLibrary.h"
#include "stage/sound/Samples.h"
#include "support/core/Fixtures.h"
#include "support/stage/StageTest.h"

namespace tidewheel {
namespace {

// The id is what "#body" in the large clip below refers to.
constexpr auto PICTURE = R"(<svg viewBox="0 0 20 20"><rect id="body" width="20" height="10"/></svg>)";
constexpr auto IMPORTED = "symbol Beak\n state shut = rect 0,0,4,4\n state open = ellipse 0,0,4,8 fill #ff0000\n";
// The names must agree with the other two texts: Beak and its states shut and open come from the
// imported clip, and bird.svg is answered with the picture.
constexpr auto EVERY_STATEMENT = R"(import beak.clip
art bird.svg
symbol Bird frames 12 origin 10,19 // a comment
  frame 1: random mouth
  frame 2 wave: emit READY, tell head.mouth play open
  frame wave+8: stop, play wave
  hit 2,2,16,17
  part wing = #body pivot 14,11 tint #ff0000,0.5 shadow 2,3,0.5
    rot wave:0 wave+4:-50~back 10:0 ease linear
  group head pivot 10,8 glow #ffff00,4,2
    dy 1:0 2:-3 3:0 repeat 9
    mask 0,0,30,30 round 4
    part bird.svg center on 2-4,wave blur 2 alpha 0.5 untouchable
    part mouth = Beak at 10,7 scale 0.8,-1 stop open
      pose 1:shut 3:open
  end
  text word = "Hello" box 0,0,40,20 size 12 bold align left color #102030 fr_FR "Salut"
symbol Twin like Bird
  part bird = Bird rot 30 play 2
    at 1:0,0 4:9,9~bounce
  with bird.wing
    scale 1:1 3:2~elastic
  part holder = empty hidden
    visible 1:0 2:1
)";

class FuzzMedia : public StageTest {
protected:
    // Stands in for the disk. Only the ending of a path counts, so a mutated folder still finds
    // its file, while any other name is reported as missing.
    static std::optional<QByteArray> readBesideClip(const QString& file) {
        if (file.endsWith(".svg"))
            return PICTURE;
        if (file.endsWith("beak.clip"))
            return IMPORTED;
        return std::nullopt;
    }

    // Shows a clip at its start, while it plays, and at its end.
    void show(const Ref<Clip>& clip) {
        stage().addChild(clip);
        stage().render();
        frames(3);
        // Frames count from 1, so the total is also the number of the last frame.
        clip->gotoAndStop(clip->totalFrames());
        stage().render();
    }
};

TEST_F(FuzzMedia, ClipFile) {
    const auto parse = [](const QByteArray& text) { return ClipLibrary::parse(text, "/input.clip", readBesideClip); };
    // Shows the large clip once outside the fuzzing, where a ClipError would pass for a proper
    // refusal and hide a mistake in the seed.
    ASSERT_NO_THROW(show(parse(EVERY_STATEMENT).createContent()));

    // The imported text is a clip in its own right and serves as a seed too.
    fuzz(filesBelow(fixturePath("."), "*.clip") << EVERY_STATEMENT << IMPORTED, [&](const QByteArray& input) {
        // Clears away the clip of the previous input. This is done first because an input can
        // leave the block below by an exception.
        stage().removeChildren();
        // A missing picture or a wrong path shows only in play, as an error that the game survives.
        try {
            const ClipLibrary library = parse(input);
            library.checkPictures();
            show(library.createContent());
        } catch (const ClipError&) {
        }
        // Empties the list of errors, so that those of one input are not carried into the next.
        takeUncaughtErrors();
    });
}

TEST_F(FuzzMedia, Mp3) {
    const QByteArray beep = Files::read(fixturePath("sound/beep.mp3")).value();
    const QByteArray tag = QByteArray::fromHex("494433 0300 00 00000004 00000000");

    fuzz({beep, tag + beep.left(1500)}, [](const QByteArray& input) {
        if (const auto samples = Samples::fromMp3(input)) {
            // A positive duration also means that there is a last sample for the next line to
            // read.
            EXPECT_GT(samples->duration(), 0);
            EXPECT_LE(std::abs(samples->at(samples->frameCount() - 1, Samples::Right)), 1);
        }

        const auto parser = make<games::shared::MP3Parser>();
        // The comma gives the lambda a bool to return, so that unlessRefused has a value to wrap
        // and a refusal can be told from success.
        if (!unlessRefused([&] { return parser->loadBytes(input), true; }))
            return;
        // The end of the frame before. Gaps between frames are allowed, overlaps are not: frames
        // of 417 bytes at 0 and 417 move it to 417 and then 834.
        qsizetype end = 0;
        while (const auto frame = parser->getNextFrame()) {
            ASSERT_GE(frame->start, end);
            end = frame->start + frame->length;
            // Checked before the frame's bytes are read, so that a frame reaching past the input
            // stops here.
            ASSERT_LE(end, input.size());
            ASSERT_TRUE(frame->bytes().startsWith('\xFF'));
        }
        // Input that loadBytes accepted must yield at least one frame.
        EXPECT_GT(end, 0);
    });
}

}  // namespace
}  // namespace tidewheel
