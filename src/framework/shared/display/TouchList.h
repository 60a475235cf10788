#pragma once

// Items in a row or a column, behind a mask. They follow a drag, resist beyond the ends, glide on when let go and come
// back. A tap on an item of a list at rest sends ListItemEvent::ITEM_SELECTED.
// Put it into the display tree, initialize() it, add items, and destroy() it in the end.

#include "appbase/timer/ManagedTimer.h"
#include "framework/shared/display/TouchListItemRenderer.h"
#include "stage/display/InputEvents.h"

namespace tidewheel::games::shared {

struct TouchListOptions {
    bool useTouchEvent = false;
    // Otherwise leaving the list ends a drag.
    bool dragOutside = false;
    // Gets the list's width and height. The default is a rectangle of that size.
    std::function<Ref<DisplayObject>(double, double)> createMask = {};
    int margin = 0;
    // How far a drag must go before it moves anything; 0 for 26 pixels.
    double scrollRatio = 0;
};

class TouchList : public Sprite {
public:
    using Item = ITouchListItemRenderer;

    enum Orientation { VERTICAL, HORIZONTAL };

    TouchList(double width, double height, Orientation orientation = VERTICAL, TouchListOptions options = {});

    void initialize();
    void destroy();

    double listWidth() const { return _size.width(); }
    double listHeight() const { return _size.height(); }
    int nbItems() const { return int(_items.size()); }

    void addListItem(Item* renderer) { addListItemAt(renderer, nbItems()); }
    void addListItemAt(Item* renderer, int position);
    Item* getListItemByIndex(int index) const { return _items.at(std::size_t(index)); }
    // These two search from the last item, and give null when nothing matches.
    Item* getItemById(const QString& id) const;
    Item* getListItemByDataProperty(const Value& value, const QString& name) const;

    // Each destroys the item and returns it; null when it is not in the list.
    Ref<Item> removeListItem(Item* renderer);
    Ref<Item> removeListItemById(const QString& id) { return removeListItem(getItemById(id)); }
    Ref<Item> removeListItemByIndex(int index) { return removeListItem(getListItemByIndex(index)); }
    void removeAllListItems(bool destroyItems = false);

    // Selected ids are highlighted. Taps have nothing to do with them.
    void selectItem(const QString& id) { setSelected(id, true); }
    void deselectItem(const QString& id) { setSelected(id, false); }
    void deselectAllItems();
    bool isSelected(const QString& id) const { return _selectedItems.contains(id); }

    // Brings the item to the start of the list, as a drag would.
    void gotoItem(const QString& id);

    // Called at each move of a drag, with the pointer's change of position.
    std::function<void(TouchList&, double)> listMoveCallBack;

private:
    struct Drag {
        double firstPosition = 0;
        double lastPosition = 0;
        double contentPosition = 0;  // at the press
        double lastChange = 0;
        bool isScrolling = false;  // past the threshold
    };

    double along(QPointF point) const { return _orientation == VERTICAL ? point.y() : point.x(); }
    double along(QSizeF size) const { return _orientation == VERTICAL ? size.height() : size.width(); }
    void place(DisplayObject& object, double position) const;
    double endPosition() const { return along(_size) - _contentLength; }
    double thumbLength() const { return along(_size) * along(_size) / _contentLength; }

    void setSelected(const QString& id, bool selected);
    void layOut();
    void createScrollBar();
    void detach(Item& item);

    const char* pressType() const;
    const char* releaseType() const;
    bool isHeldPointer(const Event& event) const;
    void onPress(const PointerEvent& press);
    void onMove(const PointerEvent& move);
    void onRelease(const Event& event);
    void release();
    void stopHearingDrag();
    void startDragList(double position);
    void userMove(double position);

    void onItemPress(const Event& press);
    void onItemSelected(const Event& event);
    void cancelTap();

    void onListTimer();
    void settle();
    void updateScrollBar();

    QSizeF _size;
    Orientation _orientation;
    TouchListOptions _options;
    Ref<Sprite> _list;
    Ref<Sprite> _scrollBar;
    Ref<timer::ManagedTimer> _listTimer;
    std::vector<Ref<Item>> _items;
    QStringList _selectedItems;
    double _contentLength = 0;

    std::optional<int> _heldPointer;
    Weak<EventDispatcher> _dragSource;
    std::vector<ListenerId> _dragListeners;
    Drag _drag;
    double _glideSpeed = 0;
    int _barOpacityTenths = 0;

    Ref<Item> _tapItem;
    std::optional<int> _tapDelayTicks;
    bool _isTapped = false;
};

}  // namespace tidewheel::games::shared
