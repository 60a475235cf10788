#pragma once

// A strip of items that follows the finger sideways, glides on when let go, eases back from beyond its ends, and
// triggers an item that is tapped or held. A subclass places the renderers.
//
// Set the factory and the view area, then the items; show view(), and start().

#include "appbase/timer/ManagedTimer.h"
#include "framework/razover/dock/DockItemRenderer.h"
#include "stage/display/InputEvents.h"

namespace tidewheel::razover {

class DockEvent : public EventKind<DockEvent> {
public:
    // At every press.
    static constexpr auto DOCK_DRAGGING_STARTED = "dockDraggingStarted";
    static constexpr auto DOCK_SCROLLING_COMPLETED = "dockScrollingCompleted";

    using EventKind::EventKind;
};

class DockItemEvent : public EventKind<DockItemEvent> {
public:
    static constexpr auto DOCK_ITEM_TRIGGERED = "dockItemTriggered";

    DockItemEvent(QString type, Ref<IDockItemRendererData> item) : EventKind(std::move(type)), _item(std::move(item)) {}

    const Ref<IDockItemRendererData>& item() const { return _item; }

private:
    Ref<IDockItemRendererData> _item;
};

class BaseDock : public component::SleepableDispatcher {
public:
    using Items = std::vector<Ref<IDockItemRendererData>>;

    static constexpr int MAX_CLICK_DISTANCE = 20;
    static constexpr int AUTO_DISPATCH_ITEM_TRIGGERED_DELAY = 500;
    static constexpr double PRESSED_SCALE = 0.85;
    static constexpr int GAP = 50;

    const Ref<IDockItemRendererFactory>& factory() const { return _factory; }
    // Disposes the former one.
    void setFactory(Ref<IDockItemRendererFactory> factory);
    const Items& items() const { return _items; }
    // Replaces every renderer.
    void setItems(Items items);
    const QRectF& viewArea() const { return _viewArea; }
    void setViewArea(const QRectF& area) { _viewArea = area; }
    Sprite* view();
    Ref<IDockItemRenderer> getItemRendererByItem(const IDockItemRendererData* item) const;

    void start();
    // Takes no more presses; a glide still settles.
    void stop();
    // Brings the item to the middle. One too near an end for that is not moved: the scroll completes at once.
    void scrollTo(const IDockItemRendererData* item);
    // One step towards an offset.
    void scroll(double offset);

    void dispose() final;

protected:
    virtual void invalidateItemRendererLayout(IDockItemRenderer&) {}
    virtual void decorateItemRenderer(IDockItemRenderer&) {}
    virtual void internalStart() {}
    virtual void internalStop() {}
    virtual void internalDispose() {}

    QPointF centerPoint() const { return {_viewArea.width() * 0.5, _viewArea.height() * 0.4}; }
    // Where the first renderer begins.
    int stripLeft() const { return int(_margin + _offset); }
    // Of the renderers before `index`, with a gap after each.
    int calculateWidth(int index, int gap = 0) const;

private:
    void addRenderer(const Ref<IDockItemRendererData>& item);
    void disposeRenderers();
    void measureStrip();
    void layOut();
    bool isBeyondEnds(double offset) const { return offset > _startOffset || offset < _endOffset; }

    void onPress(const MouseEvent& event);
    void onRelease(const MouseEvent& event);
    void onLongPress();
    void stopFollowing();
    Ref<IDockItemRenderer> rendererUnder(QPointF point) const;
    void setPressed(Ref<IDockItemRenderer> renderer);
    void scaleInPlace(IDockItemRenderer& renderer, double scale);
    void triggerPressed();

    void startMoving();
    void onFrame();
    void followPointer();
    void glide();
    void approach(double offset);
    void approachTarget();

    Ref<IDockItemRendererFactory> _factory;
    Items _items;
    std::vector<Ref<IDockItemRenderer>> _renderers;
    Ref<Sprite> _view;
    QRectF _viewArea;
    bool _isStarted = false;

    int _margin = 0;
    // The offset shrinks as the strip moves towards its end.
    double _startOffset = 0;
    double _endOffset = 0;
    double _offset = 0;
    double _targetOffset = 0;
    // In pixels a frame.
    double _speed = 0;
    double _speedBeforePress = 0;

    bool _isFollowing = false;
    QPointF _pressPoint;
    QPointF _lastSeenPoint;
    Ref<IDockItemRenderer> _pressed;
    Ref<timer::ManagedTimer> _longPressTimer = make<timer::ManagedTimer>(AUTO_DISPATCH_ITEM_TRIGGERED_DELAY, 1);
};

using IDock = BaseDock;

}  // namespace tidewheel::razover
