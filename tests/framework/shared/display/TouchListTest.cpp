/*
 * Drives a horizontal list with pointer events and checks dragging, gliding, taps, the pressed
 * state and the search for items. The tests run once for the mouse and once for touch, with the
 * same expectations. Positions are read on the stage, so they include the scroll: at rest the
 * items start 110 apart, the row is 540 wide in a view of 300, and it can scroll by 240.
 */
#include "framework/shared/display/TouchList.h"

#include "support/stage/StageTest.h"

namespace tidewheel::games::shared {

namespace {

// A row 300 wide of five items 100 wide and 10 apart, driven by the mouse or by touch.
class TouchListTest : public StageTest, public testing::WithParamInterface<bool> {
protected:
    TouchListTest() {
        stage().addChild(list);
        list->initialize();
        for (const char* id : {"a", "b", "c", "d", "e"}) {
            const auto renderer = make<SpriteTouchListItemRenderer>();
            renderer->setId(id);
            renderer->graphics().beginFill(0xFF0000);
            renderer->graphics().drawRect(0, 0, 100, 100);
            list->addListItem(renderer);
        }
    }
    ~TouchListTest() override { list->destroy(); }

    TouchList::Item& item(const QString& id) { return *list->getItemById(id); }
    double left(const QString& id) { return item(id).localToGlobal({}).x(); }

    // Declared before the recorder, whose initializer already listens to it.
    Ref<TouchList> list =
        make<TouchList>(300, 100, TouchList::HORIZONTAL,
                        TouchListOptions{.useTouchEvent = GetParam(), .dragOutside = true, .margin = 10});
    EventRecorder selections{list, {ListItemEvent::ITEM_SELECTED}};
};

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, TouchListTest, testing::Bool());

TEST_P(TouchListTest, FollowsADragPastTheThresholdAndResistsBeyondTheStart) {
    // Without a mask the fourth item, which spans 330 to 430, would show the same red at 350.
    EXPECT_NE(colorAt({350, 50}), colorAt({250, 50}));
    stage().pointerPress({200, 50});
    stage().pointerMove({174, 50});
    // A move of 26 is still a tap. At 27 the list catches up with the whole distance, and a pull
    // far past the start is held at 20.
    EXPECT_EQ(left("a"), 0);
    stage().pointerMove({173, 50});
    EXPECT_EQ(left("a"), -27);
    stage().pointerMove({600, 400});
    EXPECT_EQ(left("a"), 20);
    stage().pointerRelease({600, 400});
    advance(34);
    EXPECT_NEAR(left("a"), 6, 0.01);
    advance(200);
    EXPECT_EQ(left("a"), 0);
}

TEST_P(TouchListTest, GlidesToTheEndAndTakesTapsOnlyAtRest) {
    stage().pointerPress({250, 50});
    stage().pointerMove({200, 50});
    advance(100);
    stage().pointerRelease({200, 50});
    advance(100);
    EXPECT_LT(left("a"), -150);
    advance(5000);
    // The last item starts at 440, and 440 - 240 leaves it at 200, flush with the right edge.
    EXPECT_EQ(left("e"), 200);
    EXPECT_EQ(selections.count(), 0);

    tap(QPointF(250, 50));
    ASSERT_EQ(selections.count(), 1);
    EXPECT_EQ(selections.last<ListItemEvent>().renderer()->id(), "e");
}

TEST_P(TouchListTest, AHeldItemShowsPressedUnlessItIsRemoved) {
    stage().pointerPress({50, 50});
    advance(220);
    EXPECT_TRUE(item("a").isPressed());
    list->removeListItemById("a");
    stage().pointerRelease({50, 500});

    stage().pointerPress({50, 50});
    // Removed before the delay of the pressed state has run out; the reference kept here shows
    // that it is not set afterwards.
    const auto removed = list->removeListItemById("b");
    advance(220);
    stage().pointerRelease({50, 500});
    EXPECT_FALSE(removed->isPressed());
    EXPECT_EQ(left("d"), 110);

    list->removeAllListItems();
    advance(200);
    EXPECT_EQ(list->nbItems(), 0);
}

TEST_P(TouchListTest, FindsHighlightsAndGoesToItems) {
    item("c").setData(Value::record({{"number", 3}}));
    // The text "3" finds the number 3, so the comparison does not depend on the type.
    EXPECT_EQ(list->getListItemByDataProperty("3", "number"), &item("c"));
    EXPECT_EQ(list->removeListItemById("z"), nullptr);
    list->selectItem("c");
    EXPECT_TRUE(item("c").highlighted());
    list->deselectAllItems();
    EXPECT_FALSE(item("c").highlighted());
    list->gotoItem("c");
    advance(1000);
    EXPECT_EQ(left("c"), 0);
}

}  // namespace

}  // namespace tidewheel::games::shared
