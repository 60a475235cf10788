#pragma once

// An item of a TouchList. The flags redraw nothing by themselves: a subclass reads them.

#include "core/core/Value.h"
#include "stage/display/Sprite.h"

namespace tidewheel::games::shared {

class SpriteTouchListItemRenderer : public Sprite {
public:
    const Value& data() const { return _data; }
    void setData(Value data) {
        _data = std::move(data);
        invalidateItemState();
    }

    bool highlighted() const { return _highlighted; }
    virtual void setHighlighted(bool highlighted) {
        if (std::exchange(_highlighted, highlighted) != highlighted)
            invalidateItemState();
    }

    const QString& id() const { return _id; }
    void setId(QString id) { _id = std::move(id); }
    int index() const { return _index; }
    void setIndex(int index) { _index = index; }
    // As the list measured it when it was added.
    QSizeF itemSize() const { return _itemSize; }
    void setItemSize(QSizeF size) { _itemSize = size; }

    // The list hears taps on the items that are activated when they are added.
    bool isActivated() const { return _isActivated; }
    virtual void activate() { _isActivated = true; }
    virtual void deactivate() { _isActivated = false; }

    bool isSelected() const { return _isSelected; }
    bool isPressed() const { return _isPressed; }
    virtual void selectItem(bool pressed) {
        _isPressed = pressed;
        _isSelected = true;
    }
    virtual void unselectItem() { _isSelected = false; }

    virtual void destroy() { _data = {}; }

protected:
    // After the data or the highlight has changed.
    virtual void invalidateItemState() {}

private:
    Value _data;
    QString _id;
    int _index = 0;
    QSizeF _itemSize;
    bool _highlighted = false;
    bool _isActivated = true;
    bool _isSelected = false;
    bool _isPressed = false;
};

using ITouchListItemRenderer = SpriteTouchListItemRenderer;

class ListItemEvent : public EventKind<ListItemEvent> {
public:
    static constexpr auto ITEM_SELECTED = "itemSelected";
    static constexpr auto ITEM_PRESS = "itemPressed";

    ListItemEvent(QString type, ITouchListItemRenderer* renderer, Options options = {})
        : EventKind(std::move(type), options), _renderer(renderer) {}

    ITouchListItemRenderer* renderer() const { return _renderer; }

private:
    Ref<ITouchListItemRenderer> _renderer;
};

}  // namespace tidewheel::games::shared
