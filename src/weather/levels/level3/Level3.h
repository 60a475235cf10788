#pragma once

// The calendar game. A round is one week with some empty days; a voice names each in turn with its weather, and the
// child drags the activity that suits it onto that day.

#include "core/io/Xml.h"
#include "framework/shared/utils/BottomlessUrn.h"
#include "weather/levels/WeatherLevel.h"
#include "weather/levels/level3/utils/DropTarget.h"

namespace tidewheel::games::shared {
class TouchList;
}

namespace tidewheel::games::zumi::weather {

class Level3 : public WeatherLevel {
public:
    Level3();

    void init() override;
    void start() override;
    void sleep() override;
    void wakeup() override;
    void destroy() override;

protected:
    void initRound(int group) override;
    void introEnd() override;
    void onIntroCue(const QString& cueName) override;
    void onHelpCue() override;
    void playRoundTransition() override;

private:
    struct Day {
        Ref<DropTarget> target;
        Ref<Clip> weatherPicture;
    };

    // Where a sticker waits to be placed. Only a phone's has a clone.
    struct Slot {
        Ref<Clip> holder;
        Ref<Clip> clone;
    };

    struct Question {
        QString day;
        QString weather;
    };

    void buildDays();
    void buildSlots();
    void buildStrip();
    void showWaitingStickers();
    Ref<Clip> makeStickerClip() const;

    void cleanHolders();
    void updateCalendar(const XmlElement& week);
    Clip* askedBackground() const;
    void setMarked(bool marked);
    void playRoundIntro();
    void playDayClue();
    Ref<Sequence> dayClue() const;
    void onDayClick(const MouseEvent& click);
    void onMonthTitleClick();

    void onDragItemDrag(const DropItemEvent& event);
    void onDragItemDrop(const DropItemEvent& event);
    void onGoodAnswer();
    void onGoodAnswerSoundComplete();
    void onBadAnswer();
    void setInputEnabled(bool enabled);
    // Every sticker, or the child of that name of each.
    std::vector<Ref<DisplayObject>> stickerParts(const QString& name = {}) const;

    Ref<Clip> _calendar;
    Ref<Clip> _page;
    QMap<QString, Day> _days;
    std::vector<Slot> _slots;
    Ref<shared::TouchList> _touchList;
    QMap<int, shared::BottomlessUrn<XmlElement>> _weekList;

    QString _currentSeason;
    QString _currentMonth;
    std::vector<Ref<DragItem>> _dragItems;
    // The days still to fill; the first is the one asked.
    QList<Question> _questions;
    Ref<shared::IGameSleepable> _fade;
    bool _firstRound = true;
};

}  // namespace tidewheel::games::zumi::weather
