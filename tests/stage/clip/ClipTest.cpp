/*
 * Checks clips written in the text format of clip files, from parsing to playing. A text is parsed
 * into a library, the library creates clips from its symbols, and frames are then advanced or
 * jumped to while positions, children, events and painted colours are compared. Later tests follow
 * how long the art of a clip stays in memory and when it is read. The last ones cover faults in
 * the text and the clip files found under the application's folder.
 */
#include "stage/clip/Clip.h"
#include "core/io/Files.h"
#include "stage/clip/ClipLibrary.h"
#include "stage/display/VectorShape.h"
#include "support/stage/StageTest.h"

#include <QDirIterator>
#include <QFileInfo>

namespace tidewheel {
namespace {

using testing::ElementsAre;
using Clips = StageTest;

// The name given here is the one that faults are reported under. Where a text has several symbols,
// the last one is created, as the tests with a Figure and a Scene rely on.
Ref<Clip> clipOf(const QByteArray& text) {
    return ClipLibrary::parse(text, "test.clip").createContent();
}

// The clip is not put on the stage and still advances. Its stop on frame 1 holds it there until it
// is sent to go; it then says READY on frame 2 and END on frame 4, where it stops well before the
// ten frames are over.
TEST_F(Clips, PlayOffTheStageAndRunTheirActionsOnEveryEntry) {
    const auto clip = clipOf("symbol A frames 6\n frame 1: stop\n frame 2 go: emit READY\n frame 4: emit END, stop");
    QList<int> heardAt;
    for (const char* type : {"READY", "END"})
        clip->addEventListener(type, owner(), [&] { heardAt.append(clip->currentFrame()); });
    frames(3);
    EXPECT_EQ(clip->currentFrame(), 1);

    clip->gotoAndPlay("go");
    frames(10);
    EXPECT_THAT(heardAt, ElementsAre(2, 4));
    EXPECT_FALSE(clip->isPlaying());
    // A label that does not exist throws and leaves the clip where it was, still under the last
    // label it passed.
    EXPECT_THROW(clip->gotoAndPlay("missing"), ClipError);
    EXPECT_EQ(clip->currentLabel(), "go");
}

// Entering frame 2 emits END, whose listener jumps to frame 5 before the stop of frame 2 is
// reached. That stop must then be dropped, so the two remaining frames lead to 7.
TEST_F(Clips, AListenersPlayBeatsALaterStopOfTheSameFrame) {
    const auto clip = clipOf("symbol A frames 9\n frame 2: emit END, stop\n frame 5 next");
    clip->addEventListener("END", owner(), [&] { clip->gotoAndPlay("next"); });
    frames(3);
    EXPECT_EQ(clip->currentFrame(), 7);
}

// Code adds a child, removes one and sets a coordinate, and the timeline has to work around all
// three from then on.
TEST_F(Clips, WhatCodeChangesSurvivesPlayback) {
    const auto clip = clipOf(R"(symbol A origin 10,0
        part moved = rect 0,0,5,5
          x 1:10 5:50 ease linear
          y 1:0 5:40 ease linear
        part brief = rect 0,0,5,5 on 2-3
        part removed = rect 0,0,5,5 on 1-3)");
    const auto added = make<Sprite>();
    clip->addChild(added);
    clip->child("removed")->removeFromParent();
    EXPECT_EQ(clip->find("brief"), nullptr);
    frames(1);
    // On frame 2 the eased values are x = 20 and y = 10, and the symbol's origin of 10,0 is taken
    // off, which gives 10,10.
    EXPECT_EQ(clip->child("moved")->position(), QPointF(10, 10));
    // A part that appears later goes to its place in the order of the text, here after moved, and
    // not on top of the sprite that code added.
    EXPECT_EQ(clip->getChildIndex(clip->child("brief")), 1);

    // Setting x takes that one coordinate from the timeline and leaves it y. Seven frames on from
    // 2, in a loop of five, the clip is at frame 4, where y is 30.
    clip->child("moved")->setX(-7);
    frames(7);
    EXPECT_EQ(clip->child("moved")->position(), QPointF(-7, 30));
    // The part is due on frames 1 to 3, but going back there must not bring back what code
    // removed.
    clip->gotoAndStop(1);
    EXPECT_EQ(clip->find("removed"), nullptr);
    EXPECT_EQ(added->parent(), clip.get());
}

TEST_F(Clips, JointsTurnAboutTheirPivotsAndCanBePosedFromOutside) {
    stage().addChild(clipOf(R"(symbol Figure origin 100,100
          group arm pivot 100,100
            part rect 100,95,50,10 fill #FF0000
          end
        symbol Scene
          frame 1: stop
          part figure = Figure at 300,300
          with figure.arm
            rot 1:90)"));
    // The arm reaches from its pivot 50 to the right, and the pivot lies at 300,300 on the stage.
    // A quarter turn points it downwards, so the red is found below the pivot and no longer beside
    // it.
    EXPECT_EQ(colorAt({300, 340}), 0xFF0000);
    EXPECT_EQ(colorAt({340, 300}), 0xFFFFFF);
}

// x grows by 10 a frame. The path is looked up by name as the clip plays, so a child that gives up
// its name keeps the x it had, and one that takes the name is posed from the next frame on.
TEST_F(Clips, APosedPathFollowsTheChildThatBearsItsName) {
    const auto scene = clipOf(R"(symbol Figure
          part arm = rect 0,0,5,5
        symbol Scene frames 9
          part figure = Figure
          with figure.arm
            x 1:0 9:80 ease linear)");
    auto* const figure = scene->child("figure");
    const Ref<DisplayObject> first = figure->child<DisplayObject>("arm");
    frames(1);
    EXPECT_EQ(first->x(), 10);

    first->setName("spare");
    frames(1);
    const auto second = make<Sprite>();
    second->setName("arm");
    // Being set before the child joins, this x does not keep the timeline away: on frame 4 it
    // becomes 30.
    second->setX(10);
    figure->addChild(second);
    frames(1);
    EXPECT_EQ(second->x(), 30);
    second->removeFromParent();
    frames(1);
    EXPECT_EQ(second->x(), 30);
    EXPECT_EQ(first->x(), 10);
}

TEST_F(Clips, ArtLivesWhileShownOrKeptAndNotAsLongAsItsLibrary) {
    int reads = 0;
    const ClipLibrary library = ClipLibrary::parse("symbol A\n part sun = sun.svg", "test.clip", [&](const QString&) {
        ++reads;
        return std::optional<QByteArray>(
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"><rect width="8" height="8"/></svg>)");
    });
    // The clip is gone when this returns, so the result tells whether the art outlives what showed
    // it.
    const auto shownArt = [&] {
        const Ref<Clip> clip = library.createContent();
        const auto frame = as<DisplayObjectContainer>(clip->child("sun"));
        return as<VectorShape>(frame->children().front())->art();
    };

    // Held weakly, so that the test itself does not keep the art alive.
    const std::weak_ptr<const VectorArt> first = shownArt();
    EXPECT_EQ(shownArt(), first.lock()) << "no longer shown, but kept";
    EXPECT_EQ(reads, 1);

    VectorArt::forgetKept();
    EXPECT_TRUE(first.expired());
    // This clip holds on to the art read for it. Forgetting the kept art therefore leaves this one
    // alive, and the count of reads stays at 2.
    const Ref<Clip> staying = library.createContent();
    const std::weak_ptr<const VectorArt> shown = shownArt();
    VectorArt::forgetKept();
    EXPECT_EQ(shownArt(), shown.lock()) << "still shown";
    EXPECT_EQ(reads, 2);
}

TEST_F(Clips, ArtReadAheadIsWhatASymbolAndThoseInItShowAndIsNotReadAgain) {
    QStringList reads;
    const ClipLibrary library = ClipLibrary::parse(R"(symbol Moon
          part moon = moon.svg
        symbol Sky frames 3
          part sun = sun.svg
          part cloud = cloud.svg on 2-3
          part moon = Moon
        symbol Other
          part star = star.svg)",
                                                   "test.clip", [&](const QString& file) {
                                                       reads.append(QFileInfo(file).fileName());
                                                       return std::optional<QByteArray>(
                                                           R"(<svg xmlns="http://www.w3.org/2000/svg" )"
                                                           R"(viewBox="0 0 8 8"><rect width="8" height="8"/></svg>)");
                                                   });
    // Reads the art of later frames and of the symbols placed inside, here cloud and moon, but not
    // that of a symbol that is not used. A name that does not exist reads nothing and does no
    // harm.
    library.readArt("Sky");
    library.readArt("Missing");
    EXPECT_THAT(reads, testing::UnorderedElementsAre("sun.svg", "cloud.svg", "moon.svg"));

    const Ref<Clip> sky = library.create("Sky");
    sky->gotoAndStop(2);
    EXPECT_EQ(reads.size(), 3) << "the first instance finds the art read";
}

TEST_F(Clips, AFaultNamesTheFileAndTheLine) {
    // Each text has its fault on the second row, the last one by starting with an empty row, so
    // that one expected prefix fits them all.
    for (const char* text : {"symbol A\n part Unknown", "symbol A\n frame 1: dance", "symbol A\n frame 1: play nowhere",
                             "symbol A\n group g", "symbol A\n part gone.svg#x", "\nimport test.clip"}) {
        EXPECT_THAT([&] { clipOf(text); }, testing::ThrowsMessage<ClipError>(testing::StartsWith("test.clip:2: ")))
            << text;
    }
    // The two frames send the clip to each other without end, which must be reported and not
    // followed forever.
    EXPECT_THROW(clipOf("symbol A\n frame 1: play 2\n frame 2: play 1"), ClipError);
}

TEST_F(Clips, EveryShippedSymbolShowsEveryFrame) {
    int count = 0;
    for (QDirIterator files(Files::applicationFolder(), {"*.clip"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext(); ++count) {
        const ClipLibrary library = ClipLibrary::load(files.next());
        // Going through the frames as well makes faults show that appear only when a symbol is
        // created or a certain frame is entered. The test checks no result: it is enough that
        // nothing throws.
        library.checkPictures();
        for (const QString& name : library.symbolNames()) {
            const auto clip = library.create(name);
            for (int frame = 1; frame <= clip->totalFrames(); ++frame)
                clip->gotoAndStop(frame);
        }
    }
    // Without this the test would also pass if the folder held no clip files.
    EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace tidewheel
