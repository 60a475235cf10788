#pragma once

// One photo of the clue game. It knows what it shows, appears in the holder that it is dealt to, and judges the
// child's tap on it.

#include "framework/shared/sleepable/IGameSleepable.h"
#include "stage/clip/Clip.h"
#include "stage/display/Bitmap.h"
#include "stage/display/InputEvents.h"
#include "stage/tween/Tween.h"
#include "weather/levels/level1/utils/PictureCriteria.h"

namespace tidewheel::games::zumi::weather {

class Picture : public virtual EventDispatcher, public virtual shared::IGameSleepable {
public:
    static constexpr auto GOOD_ANSWER_EVENT = "goodAnswerEvent";
    static constexpr auto BAD_ANSWER_EVENT = "badAnswerEvent";

    explicit Picture(PictureCriteria::Photo photo) : _photo(std::move(photo)) {}

    // Draws which of its two sky criteria the first clue will be.
    void choseCriteria();
    // The chosen criterion for the sky, the only one otherwise; empty when there is none.
    QString getCriteria(CriteriaIndex index) const;
    // For the sky both criteria count.
    bool hasCriteria(const QString& text, CriteriaIndex index) const { return criteria(index).contains(text); }

    // Whether it fits the clue being asked.
    bool isValid() const { return _isValid; }
    void setIsValid(bool isValid) { _isValid = isValid; }
    bool isGrey() const;
    Clip* container() const { return _container; }
    void setContainer(Clip* holder) { _container = holder; }

    void reset();
    void createAndShow(bool isPhone = false);
    void setUnselected();
    void setInvalid();
    void clearFilters();
    void setBlackAndWhiteFilter();
    void hide();
    // Flies into the album, and then reports the round to the level.
    void playPictureFitAnim();
    // Stops taking taps. The bitmap stays, for the next round that shows the photo.
    void disposeBitmapData();

    bool isSleeping() const override { return _isSleep; }
    void sleep() override;
    void wakeup() override;
    void destroy() override;

private:
    const QStringList& criteria(CriteriaIndex index) const { return _photo.criteria[std::size_t(index)]; }
    void fetchBitmap(const Clip& placeholder, bool isPhone);
    void setFilters(const Filters& filters);
    void showBorder(const char* label);
    void acceptTaps();
    void refuseTaps();
    void growUnderPointer();
    void undoHover();
    void scaleHolderTo(QPointF scale);
    void onClick(const MouseEvent& tap);
    void onFitAnimEnd();

    PictureCriteria::Photo _photo;
    QString _chosenCriteriaA;
    bool _isValid = false;
    bool _hidden = false;
    bool _isSleep = false;
    Ref<Clip> _container;
    QPointF _containerOriginalSize{1, 1};
    Ref<Bitmap> _imgBmp;
    Ref<Tween> _tween;
};

}  // namespace tidewheel::games::zumi::weather
