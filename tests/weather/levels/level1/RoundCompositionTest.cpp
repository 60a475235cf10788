/*
 * Builds 400 rounds for each of three difficulties and plays them without a screen, to check the
 * rules by which photos and clues are put together. Each clue must leave out one of the remaining
 * photos, until only the right one is left.
 */
#include "support/core/RuntimeTest.h"
#include "weather/levels/level1/utils/round/BaseDifficulty.h"

namespace tidewheel::games::zumi::weather {

namespace {

// The alias drops its parameter, since the fixture is the same for all difficulties; the test body
// reaches the type through TypeParam.
template <class Difficulty>
using RoundCompositionTest = RuntimeTest;
using Difficulties = testing::Types<Difficulty1, Difficulty2, Difficulty3>;
TYPED_TEST_SUITE(RoundCompositionTest, Difficulties);

bool shows(const Picture& picture, const QString& clue) {
    using enum CriteriaIndex;
    return std::ranges::any_of(std::array{Sky, Season, Weather, Special},
                               [&](CriteriaIndex index) { return picture.hasCriteria(clue, index); });
}

TYPED_TEST(RoundCompositionTest, EachClueSendsExactlyOnePhotoAwayUntilTheRightOneIsLeft) {
    // The rounds share one stock, and the season of the right photo must change from each round to
    // the next.
    const auto stock = make<PictureStock>();
    QString lastSeason;
    for (int count = 0; count < 400; ++count) {
        const auto round = make<TypeParam>(stock);
        round->create();
        const QString season = round->rightPicture()->getCriteria(CriteriaIndex::Season);
        ASSERT_NE(std::exchange(lastSeason, season), season);

        Pictures left = round->roundPictures();
        for (;; round->nextStep()) {
            const QString clue = round->currentClue();
            ASSERT_TRUE(PictureCriteria::PICTURE_CLUE_ASSET.contains(clue));
            for (const Ref<Picture>& picture : left)
                ASSERT_EQ(picture->isValid(), shows(*picture, clue));
            // erase_if returns the number of photos removed. With three photos at the start, left
            // shrinks to 2 after the first clue and to 1 after the second, where the round must
            // report its end.
            ASSERT_EQ(std::erase_if(left, [](const Ref<Picture>& picture) { return !picture->isValid(); }), 1u);
            ASSERT_EQ(std::ssize(left), round->getNumberOfPicToGuess());
            if (round->isRoundFinished())
                break;
        }
        ASSERT_EQ(left, Pictures{round->rightPicture()});
    }
}

}  // namespace

}  // namespace tidewheel::games::zumi::weather
