#pragma once

// One round of the clue game: the right picture, the photos around it, and the clues that narrow them down to it.

#include "weather/levels/level1/utils/round/PictureStock.h"

namespace tidewheel::games::zumi::weather {

class BaseDifficulty : public Object {
public:
    void create();

    // In the order in which they were chosen, with the right picture last.
    const Pictures& roundPictures() const { return _roundPictures; }
    Picture* rightPicture() const { return _rightPicture; }

    QString currentClue() const { return _rightPicture->getCriteria(step().criteriaType); }
    // The id of the voice that leads in to the clue.
    QString getClueSpeech() const { return step().clueSpeech; }
    int getNumberOfPicToGuess() const { return step().picturesToGuess; }
    // Whether the clue is the last one.
    bool isRoundFinished() const { return _currentStep + 1 == _steps.size(); }

    // Sends away the photos that did not fit, and judges the others by the next clue.
    void nextStep();
    void hideInvalidPictures();
    void setUnselectedValidPictures(bool all = true);
    void clean();

protected:
    struct Step {
        CriteriaIndex criteriaType;
        int picturesToGuess;
        const char* clueSpeech;
    };

    BaseDifficulty(PictureStock* stock, std::vector<Step> steps) : _stock(stock), _steps(std::move(steps)) {}

    // False when one of the searches finds no photo.
    virtual bool pickOthersPicture();

    // Adds to the round a photo, not yet in it, that shares with the right picture the criteria `shared` and none of
    // the criteria `different`.
    bool pickPicture(std::initializer_list<CriteriaIndex> shared, std::initializer_list<CriteriaIndex> different);

private:
    const Step& step() const { return _steps.at(_currentStep); }
    Ref<Picture> pickRightPicture(const QString& season);
    Pictures randomizePictures() const;
    bool isDifferentFromChosenPictures(const Picture* picture) const;
    bool fits(const Picture& picture, CriteriaIndex index) const;
    void updateValidity();

    Ref<PictureStock> _stock;
    std::vector<Step> _steps;
    std::size_t _currentStep = 0;
    Pictures _roundPictures;
    Ref<Picture> _rightPicture;
};

// Three photos: the sky, then the weather.
class Difficulty1 : public BaseDifficulty {
public:
    explicit Difficulty1(PictureStock* stock);

protected:
    bool pickOthersPicture() override;
};

// Four photos: the sky, the season, then the weather.
class Difficulty2 : public BaseDifficulty {
public:
    explicit Difficulty2(PictureStock* stock);
};

// Four photos: the sky, the season, then a storm or the traces of rain or snow.
class Difficulty3 : public BaseDifficulty {
public:
    explicit Difficulty3(PictureStock* stock);
};

}  // namespace tidewheel::games::zumi::weather
