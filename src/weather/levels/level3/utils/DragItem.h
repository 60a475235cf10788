#pragma once

// An activity sticker. It can be dragged, or picked up with one tap and put down with another.

#include "stage/clip/Clip.h"
#include "stage/display/InputEvents.h"

namespace tidewheel::games::zumi::weather {

class DragItem;

// Both bubble. DROP is sent first from whatever lies under the sticker, and then from the sticker.
class DropItemEvent : public EventKind<DropItemEvent> {
public:
    static constexpr auto DRAG = "com.brindlefox.games.zumi.weather.levels.level3.utils.DropItemEvent.DRAG";
    static constexpr auto DROP = "com.brindlefox.games.zumi.weather.levels.level3.utils.DropItemEvent.DROP";

    DropItemEvent(QString type, MouseEvent mouseEvent, Ref<DragItem> item)
        : EventKind(std::move(type), {.bubbles = true}), _mouseEvent(std::move(mouseEvent)), _item(std::move(item)) {}

    const MouseEvent& mouseEvent() const { return _mouseEvent; }
    DragItem& dragItem() const { return *_item; }

private:
    MouseEvent _mouseEvent;
    Ref<DragItem> _item;
};

class DragItem : public Object {
public:
    static constexpr auto GLOW = "Activity_Glow";

    // `day` is the day that the sticker belongs on, or "intruder".
    DragItem(QString day, QString activity, Ref<Clip> clip);

    const QString& day() const { return _day; }
    // Null after destroy().
    Clip* mc() const { return _mc; }

    // On a phone the strip's mask would cut a carried sticker off, so this copy stays lit in its place instead.
    void setClone(Ref<Clip> clone) { _clone = std::move(clone); }
    // Only the phone's stickers have tape.
    void setTaped(bool taped);

    // Whether it can be picked up.
    void addListeners();
    void removeListeners();
    void destroy();

private:
    void onMouseDown(const MouseEvent& press);
    void setupDragModeListeners();
    void onDraggingMouseUp(const MouseEvent& release);
    void showCarried(bool carried);

    QString _day;
    QString _activity;
    Ref<Clip> _mc;
    Ref<Clip> _clone;
};

}  // namespace tidewheel::games::zumi::weather
