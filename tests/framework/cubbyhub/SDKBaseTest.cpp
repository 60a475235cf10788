/*
 * Runs a game, a creative game and a world on a test stage and checks what gets through to the
 * host. Calls go in through the static SDKUtils, SDKCursors and SDKTracking functions or through
 * the element itself. What comes out is read in two ways: error texts through takeReports() and
 * events through an EventRecorder, which has to exist before the call it is to witness. Tests that
 * need another element destroy the fixture's game first.
 */
#include "framework/cubbyhub/AbstractSDKCreativeGame.h"
#include "framework/cubbyhub/AbstractSDKWorld.h"
#include "framework/cubbyhub/SDKCursors.h"
#include "framework/cubbyhub/SDKTracking.h"
#include "support/framework/HostedTest.h"

namespace tidewheel::cubbyhub {
namespace {

using namespace testing;
using SDKBaseTest = HostedTest;

TEST_F(SDKBaseTest, RelaysReportsWhileOnTheStageButNeverTracesOrCursors) {
    EventRecorder events(host, {SDKEvent::TRACE, SDKCursorEvent::CURSOR_CHANGE, SDKEvent::TRACK});
    stage().addChild(game);
    SDKUtils::reportError("first");
    SDKUtils::trace("quiet");
    SDKCursors::setCursor(SDKCursors::POINTING, 5);
    SDKTracking::track(SDKTracking::LOADING_LEVEL, 2);
    // A report made while the game is off the stage is dropped, not held back: "lost" is still
    // absent after the game returns, and only "first" and "second" arrive.
    game->removeFromParent();
    SDKUtils::reportError("lost");
    stage().addChild(game);
    SDKUtils::reportFatalError("second");

    EXPECT_THAT(takeReports(), ElementsAre("ERROR: first", "FATAL_ERROR: second"));
    ASSERT_THAT(events.types(), ElementsAre("TRACK"));
    EXPECT_EQ(events.last<SDKEvent>().data(), Value::record({{"message", "LOADING_LEVEL"}, {"level", 2}}));
    // The cursor is remembered although no CURSOR_CHANGE went out, so colour 5 can be read back.
    // Setting NONE reads back as "DEFAULT".
    EXPECT_EQ(SDKCursors::getCursorColor(), 5);
    SDKCursors::setCursor(SDKCursors::NONE, 7);
    EXPECT_EQ(SDKCursors::getCursorName(), "DEFAULT");
}

TEST_F(SDKBaseTest, UserDataIsTheHostsLiveRecord) {
    // With nothing stored yet, the record handed out is not kept, so the next call gives an empty
    // one again.
    SDKUtils::getUserData().set("forgotten", true);
    EXPECT_EQ(SDKUtils::getUserData(), Value::record());

    const Value stored = Value::record();
    game->addUserData("bare", stored);
    EventRecorder events(host, {SDKEvent::SAVE_USERDATA});
    SDKUtils::saveUserData(SDKUtils::getUserData());
    // isSame is needed here: an equality check would also pass for any other empty record.
    EXPECT_TRUE(events.last<SDKEvent>().data()["data"].isSame(stored));
    EXPECT_TRUE(game->getUserProfile()->customData().isSame(stored));
    EXPECT_THAT(takeReports(), ElementsAre(HasSubstr("getUserProfile()"), HasSubstr("deprecated")));

    game->internalDestroy();
    EXPECT_FALSE(SDKUtils::game());
    EXPECT_THROW(make<SDKUserProfile>(Value::record({{"id", "a"}}), "b"), Error);
}

TEST_F(SDKBaseTest, EachKindOfElementKeepsToItsContract) {
    EXPECT_THROW(make<AbstractSDKLevellingGame>(), Error);
    EXPECT_THROW(make<AbstractSDKWorld>(), Error);
    // From here on SDKUtils has no game, so the creative one does not meet the fixture's.
    game->internalDestroy();

    const auto creative = make<Runnable<AbstractSDKCreativeGame>>();
    EXPECT_FALSE(creative->getLevellingData());
    creative->setReady();
    EXPECT_THAT(takeReports(), ElementsAre(StartsWith("FATAL_ERROR: Illegal access"), HasSubstr("provide a name")));
    stage().addChild(creative);
    // Naming a creation switches editing mode on, and leaving the stage switches it off without a
    // further call.
    creative->setCurrentCreation("drawing");
    EXPECT_TRUE(creative->isEditingMode());
    creative->removeFromParent();
    EXPECT_FALSE(creative->isEditingMode());
}

TEST_F(SDKBaseTest, AWorldLaunchesOnlyElementsThatItHas) {
    game->internalDestroy();
    const auto world = make<Runnable<AbstractSDKWorld>>();
    // Three names, three outcomes: "a" leads to "paint", which the world has; "b" leads to "gone",
    // which it lacks; "c" has no entry. The one launch carries "brush", which stands only on the
    // second entry for "a", whose realname "x" is no element of this world.
    const auto list =
        XmlElement::parse(R"(<w><e internalname="a" realname="paint"/><e internalname="b" realname="gone"/>
                                              <e internalname="a" realname="x" preloadanim="brush"/></w>)");
    world->setElements(Value::list({Value::record({{"name", "paint"}})}), list.children());
    EventRecorder events(host, {SDKEvent::LOAD_ELEMENT});
    for (const auto name : {"a", "b", "c"})
        world->loadElementByName(name);

    ASSERT_EQ(events.count(), 1);
    EXPECT_EQ(events.last<SDKEvent>().data()["animURL"], Value("brush"));
    EXPECT_THAT(takeReports(), ElementsAre(HasSubstr("[gone]"), HasSubstr("name was not found")));
}

}  // namespace
}  // namespace tidewheel::cubbyhub
