#pragma once

// One day of the calendar. While it is the day asked for, it judges the stickers dropped on its background.

#include "weather/levels/level3/utils/DragItem.h"

namespace tidewheel::games::zumi::weather {

class DropTarget : public EventDispatcher {
public:
    static constexpr auto GOOD_ANSWER_EVENT = "goodAnswerEvent";
    static constexpr auto BAD_ANSWER_EVENT = "badAnswerEvent";

    DropTarget(QString day, Ref<Clip> holder, Ref<Clip> background)
        : _day(std::move(day)), _mc(std::move(holder)), _bg(std::move(background)) {}

    Clip* mc() const { return _mc; }
    Clip* background() const { return _bg; }

    void addDragItem(DragItem& sticker);
    // It listens until it has its own sticker.
    void addListeners();

private:
    void onDrop(const DropItemEvent& event);
    void goodAnswer(DragItem& sticker);
    void badAnswer();

    QString _day;
    Ref<Clip> _mc;
    Ref<Clip> _bg;
};

}  // namespace tidewheel::games::zumi::weather
