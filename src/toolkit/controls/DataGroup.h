#pragma once

// Shows items, each through a renderer. Renderers are kept and given other items when the items change.

#include "toolkit/Group.h"

namespace tidewheel::toolkit {

using Item = Ref<Object>;
using Items = QList<Item>;

// The item of a plain row or bar button; derive from it to carry more.
class LabelItem : public virtual Object {
public:
    // Its renderer takes the name, by which journeys find it.
    explicit LabelItem(QString label, QString icon = {}, QString name = {})
        : _label(std::move(label)), _icon(std::move(icon)), _name(std::move(name)) {}

    const QString& label() const { return _label; }
    const QString& icon() const { return _icon; }
    const QString& name() const { return _name; }

private:
    QString _label;
    QString _icon;
    QString _name;
};

// A component that also derives from this can show an item. Its owner() is the list or group.
class ItemRenderer : public virtual Object {
public:
    virtual void setData(const Item& item) = 0;
    virtual void setLabel(const QString&) {}
    virtual void setSelected(bool) {}
};

using RendererFactory = std::function<Ref<ItemRenderer>()>;
using LabelFunction = std::function<QString(const Item&)>;

// An icon and a label in a row, marked while pressed or selected. The standard renderer.
class LabelRenderer : public Group, public ItemRenderer {
public:
    LabelRenderer();

    void setData(const Item& item) override;
    void setLabel(const QString& label) override;
    void setSelected(bool selected) override;
    QString displayText() const override;

protected:
    void draw(QPainter& painter) const override;
    bool isSolid() const override { return true; }

private:
    void setDown(bool down);

    Ref<class Image> _icon;
    Ref<class Label> _label;
    bool _isSelected = false;
    bool _isDown = false;
};

class DataGroup : public Group {
public:
    DataGroup();

    const Items& items() const { return _items; }
    void setItems(const Items& items);
    // From any list of Refs.
    template <class Container>
    void setItems(const Container& items) {
        setItems(Items(items.begin(), items.end()));
    }

    template <class Renderer>
    void setItemRenderer() {
        setItemRenderer([] { return make<Renderer>(); });
    }
    void setItemRenderer(RendererFactory factory);
    // Without one, only a LabelItem has a label.
    void setLabelFunction(LabelFunction function);
    QString labelOf(const Item& item) const;

    // Null for an index without one. Renderers follow the items at the next property pass.
    ItemRenderer* rendererAt(int index) const { return _renderers.value(index); }
    // The index of the renderer that is or holds this object; -1 for none.
    int indexAt(const EventDispatcher* object) const;
    // Whom the renderers answer to, when that is not the group itself.
    void setRendererOwner(Component* owner) { _rendererOwner = owner; }

protected:
    void commitProperties() override;

    virtual Ref<ItemRenderer> createRenderer(int /*index*/) { return _rendererFactory(); }
    virtual void itemsChanged() {}
    virtual void updateRenderer(ItemRenderer& renderer, int index);
    void invalidateRenderers();
    void discardRenderers();

private:
    Items _items;
    QList<Ref<ItemRenderer>> _renderers;
    RendererFactory _rendererFactory = [] { return make<LabelRenderer>(); };
    LabelFunction _labelFunction;
    Weak<Component> _rendererOwner = this;
    bool _renderersAreStale = true;
};

// A data group in which a click selects an item and sends Event::CHANGE. A selection made from code sends nothing,
// and new items clear it.
class SelectionGroup : public DataGroup {
public:
    SelectionGroup();

    // -1 for none.
    int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index);
    Item selectedItem() const { return items().value(_selectedIndex); }

protected:
    void itemsChanged() override { _selectedIndex = -1; }
    void updateRenderer(ItemRenderer& renderer, int index) override;

private:
    void onClick(const Event& event);

    int _selectedIndex = -1;
};

}  // namespace tidewheel::toolkit
