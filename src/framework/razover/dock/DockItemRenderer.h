#pragma once

// How a dock shows one item: a renderer owns a view, knows its logical place and size, and says when they change.
// A factory makes the renderers, and decorators add to them.

#include "appbase/component/sleep/SleepableDispatcher.h"
#include "stage/display/Sprite.h"

namespace tidewheel::razover {

class BaseDockItemRenderer;

// Anything that a dock can show.
class IDockItemRendererData : public virtual Object {};

class IDockState : public virtual component::IDisposable {
public:
    virtual QString name() const = 0;
    virtual void apply(BaseDockItemRenderer& renderer) = 0;
};

class DockItemRendererEvent : public EventKind<DockItemRendererEvent> {
public:
    static constexpr auto ITEM_RENDERER_CHANGED = "itemRendererChanged";

    using EventKind::EventKind;
};

class BaseDockItemRenderer : public component::SleepableDispatcher {
public:
    const QString& id() const { return _id; }
    void setId(const QString& id) { _id = id; }
    // The item's place in the dock's list.
    int index() const { return _index; }
    void setIndex(int index) { _index = index; }
    const Ref<IDockItemRendererData>& data() const { return _data; }
    virtual void setData(Ref<IDockItemRendererData> data) { _data = std::move(data); }
    const Ref<IDockState>& state() const { return _state; }
    void setState(Ref<IDockState> state) { _state = std::move(state); }

    // Made when first asked for. It ignores the pointer: the dock finds a touched renderer by its rectangle.
    Sprite* view();

    QPointF position() const { return _position; }
    void setPosition(QPointF position);
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    void setScale(double scaleX, double scaleY);
    // These three include the scale, which setSize() does not.
    double width() const { return _size.width() * _scaleX; }
    double height() const { return _size.height() * _scaleY; }
    QRectF rect() const { return {_position, QSizeF(width(), height())}; }
    void setSize(QSizeF size) { _size = size; }

    // Leaves the view where it is in the display tree.
    void dispose() override;

protected:
    virtual Ref<Sprite> createView();
    // Called only while there is a view.
    virtual void applyProperties();
    virtual void invalidateLayout();

    Ref<Sprite> _view;

private:
    QString _id;
    int _index = 0;
    Ref<IDockItemRendererData> _data;
    Ref<IDockState> _state;
    QPointF _position;
    QSizeF _size{1, 1};
    double _scaleX = 1;
    double _scaleY = 1;
};

using IDockItemRenderer = BaseDockItemRenderer;

class IDockItemRendererFactory : public virtual Object {
public:
    virtual Ref<IDockItemRenderer> create(Ref<IDockItemRendererData> data) = 0;
    // Takes back a renderer that the dock has disposed.
    virtual void release(IDockItemRenderer& renderer) = 0;
};

// Decorates a renderer when it is given, and again each time it changes.
class BaseDockItemRendererDecorator : public component::SleepableDispatcher {
public:
    void decorate(IDockItemRenderer& renderer);
    void dispose() final;

protected:
    virtual void internalDecorate(IDockItemRenderer&) {}
    virtual void internalDisposeItemRenderer(IDockItemRenderer&) {}
    virtual void internalDispose() {}

    std::vector<Ref<IDockItemRenderer>> _renderers;

private:
    void onRendererChanged(const Event& event) { internalDecorate(*as<IDockItemRenderer>(event.target())); }
};

using IDockItemRendererDecorator = BaseDockItemRendererDecorator;

}  // namespace tidewheel::razover
