/*
 * Builds a round backwards from its answer: a right picture is drawn first, then other photos are
 * searched for by what they share with it, so that each clue leaves fewer of them fitting. The
 * step lists in the constructors and the searches in pickOthersPicture must agree, because a
 * step's count is the number of photos that the searches leave fitting at that clue. During play,
 * nextStep hides what failed the old clue and judges the round again by the new one.
 */
#include "weather/levels/level1/utils/round/BaseDifficulty.h"

#include "core/core/Random.h"
#include "framework/cubbyhub/SDKUtils.h"

namespace tidewheel::games::zumi::weather {

using enum CriteriaIndex;

Difficulty1::Difficulty1(PictureStock* stock)
    : BaseDifficulty(stock, {{Sky, 2, "ZU_G2_L1_firstclue"}, {Weather, 1, "ZU_G2_L1_secondclue1"}}) {}

Difficulty2::Difficulty2(PictureStock* stock)
    : BaseDifficulty(
          stock,
          {{Sky, 3, "ZU_G2_L1_firstclue2"}, {Season, 2, "ZU_G2_L1_secondclue2"}, {Weather, 1, "ZU_G2_L1_thirdclue"}}) {}

Difficulty3::Difficulty3(PictureStock* stock)
    : BaseDifficulty(
          stock,
          {{Sky, 3, "ZU_G2_L1_firstclue2"}, {Season, 2, "ZU_G2_L1_secondclue2"}, {Special, 1, "ZU_G2_L1_thirdclue"}}) {}

bool Difficulty1::pickOthersPicture() {
    // The first photo shares the sky and the second shares nothing, so with the right picture two
    // fit the sky and one fits the weather, as the steps of Difficulty1 say.
    return pickPicture({Sky}, {Weather}) && pickPicture({}, {Sky, Weather});
}

bool BaseDifficulty::pickOthersPicture() {
    // Each search drops out one clue earlier than the one before: three photos fit the sky, two
    // the season.
    return pickPicture({Sky, Season}, {Weather}) && pickPicture({Sky}, {Season}) && pickPicture({}, {Sky, Season});
}

void BaseDifficulty::create() {
    _currentStep = 0;
    const QString season = _stock->pickSeason();
    // A few right pictures have no near miss in their season; every season has others that do.
    do {
        _roundPictures.clear();
        _rightPicture = pickRightPicture(season);
        // This must come before the searches, which compare the other photos with the sky
        // criterion chosen here.
        _rightPicture->choseCriteria();
    } while (!pickOthersPicture());

    _roundPictures.push_back(_rightPicture);
    for (const Ref<Picture>& picture : _roundPictures)
        picture->reset();
    updateValidity();
}

Ref<Picture> BaseDifficulty::pickRightPicture(const QString& season) {
    Ref<Picture> picture;
    // Draws again until the photo has something to say for the last clue, so the season must hold
    // at least one such photo.
    do {
        picture = _stock->pickPicture(season);
    } while (picture->getCriteria(_steps.back().criteriaType).isEmpty());
    return picture;
}

bool BaseDifficulty::pickPicture(std::initializer_list<CriteriaIndex> shared,
                                 std::initializer_list<CriteriaIndex> different) {
    // The order is shuffled anew for each search, so taking the first match is a random choice
    // among all that match.
    for (const Ref<Picture>& candidate : randomizePictures()) {
        const auto shares = [&](CriteriaIndex index) { return fits(*candidate, index); };
        if (std::ranges::all_of(shared, shares) && std::ranges::none_of(different, shares) &&
            isDifferentFromChosenPictures(candidate)) {
            _roundPictures.push_back(candidate);
            return true;
        }
    }
    return false;
}

Pictures BaseDifficulty::randomizePictures() const {
    Pictures pictures = _stock->allPictures();
    Random::shuffle(pictures);
    return pictures;
}

bool BaseDifficulty::isDifferentFromChosenPictures(const Picture* picture) const {
    // The right picture is tested apart because it joins the round only after the searches.
    return picture != _rightPicture && std::ranges::count(_roundPictures, picture, &Ref<Picture>::get) == 0;
}

bool BaseDifficulty::fits(const Picture& picture, CriteriaIndex index) const {
    return picture.hasCriteria(_rightPicture->getCriteria(index), index);
}

void BaseDifficulty::updateValidity() {
    for (const Ref<Picture>& picture : _roundPictures)
        picture->setIsValid(fits(*picture, step().criteriaType));
    // Photos that have already left count too, so this can come in a round that plays perfectly well.
    if (std::ranges::count_if(_roundPictures, &Picture::isValid) != step().picturesToGuess)
        cubbyhub::SDKUtils::reportError("nbPictureInvalid !!!");
}

void BaseDifficulty::nextStep() {
    // The order matters: hiding reads the flags left by the old clue, and updateValidity
    // overwrites them for the new one. Call this only while isRoundFinished is false, since `step`
    // throws past the last step.
    ++_currentStep;
    hideInvalidPictures();
    updateValidity();
}

void BaseDifficulty::hideInvalidPictures() {
    for (const Ref<Picture>& picture : _roundPictures) {
        if (!picture->isValid())
            picture->hide();
    }
}

void BaseDifficulty::setUnselectedValidPictures(bool all) {
    for (const Ref<Picture>& picture : _roundPictures) {
        if (all || picture->isValid())
            picture->setUnselected();
    }
}

void BaseDifficulty::clean() {
    for (const Ref<Picture>& picture : _roundPictures) {
        picture->disposeBitmapData();
        picture->hide();
    }
}

}  // namespace tidewheel::games::zumi::weather
