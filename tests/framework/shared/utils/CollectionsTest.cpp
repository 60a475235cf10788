/*
 * Draws from an urn and walks a circular queue, checking the order of the values at the places
 * where a cycle ends or the direction changes.
 */
#include "framework/shared/utils/BottomlessUrn.h"
#include "framework/shared/utils/QueueCircular.h"
#include "support/core/RuntimeTest.h"

namespace tidewheel::games::shared {

namespace {

using testing::ElementsAre;
using CollectionsTest = RuntimeTest;

TEST_F(CollectionsTest, AnUrnGivesEachValueOnceACycleAndNeverTwiceRunning) {
    BottomlessUrn<int> urn;
    EXPECT_EQ(urn.pick(), 0);
    urn.fill_1_to(3);
    // This carries over from cycle to cycle, so a repeat across the boundary is caught too; 0 is
    // not in the urn, so the first draw passes.
    int last = 0;
    for (int cycle = 0; cycle < 50; ++cycle) {
        std::vector<int> drawn;
        while (drawn.size() < 3) {
            drawn.push_back(urn.pick());
            EXPECT_NE(std::exchange(last, drawn.back()), drawn.back());
        }
        EXPECT_THAT(drawn, testing::UnorderedElementsAre(1, 2, 3));
    }
}

TEST_F(CollectionsTest, AnUrnOfEqualValuesStillGivesOne) {
    BottomlessUrn<int> urn({7, 7});
    for (int draw = 0; draw < 5; ++draw)
        EXPECT_EQ(urn.pick(), 7);
}

TEST_F(CollectionsTest, AQueueTurnsRoundAtTheValuesLastRead) {
    QueueCircular<int> queue;
    EXPECT_THROW(queue.next(), Error);
    for (int value = 0; value < 9; ++value)
        queue.addNode(value);
    EXPECT_THAT(queue.getNextElems(3), ElementsAre(0, 1, 2));
    EXPECT_THAT(queue.getNextElems(3), ElementsAre(3, 4, 5));
    // Turning round skips the 3, 4, 5 just read and gives the three before them, still in queue
    // order. The next step back wraps to 6, 7, 8.
    EXPECT_THAT(queue.getPreviousElems(3), ElementsAre(0, 1, 2));
    EXPECT_THAT(queue.getPreviousElems(3), ElementsAre(6, 7, 8));
    EXPECT_THAT(queue.getNextElems(3), ElementsAre(0, 1, 2));

    EXPECT_TRUE(queue.goTo(8));
    EXPECT_THAT((std::array{queue.next(), queue.next(), queue.previous()}), ElementsAre(8, 0, 8));
    EXPECT_FALSE(queue.goTo(12));
    // The failed goTo(12) left the place alone: after 8 comes 0.
    EXPECT_EQ(queue.next(), 0);
}

}  // namespace

}  // namespace tidewheel::games::shared
