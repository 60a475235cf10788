/*
 * A change of items, label function or selection does not touch the rows at once: it marks the
 * renderers stale, and commitProperties later matches their number to the items and refills them
 * in order. Renderer n therefore shows item n after each such pass, and indexAt relies on that to
 * turn a clicked object into an index. SelectionGroup sends the clicked index back along the same
 * route.
 */
#include "toolkit/controls/DataGroup.h"

#include "toolkit/controls/DragScroll.h"
#include "toolkit/controls/Image.h"
#include "toolkit/controls/Label.h"
#include "toolkit/style/Colors.h"

#include <QPainter>

namespace tidewheel::toolkit {

LabelRenderer::LabelRenderer() : Group(rowLayout()), _icon(make<Image>()), _label(make<Label>()) {
    addStyleKind("LabelRenderer");
    actAsOnePiece();
    addElement(_icon);
    addElement(_label);
    addEventListener(MouseEvent::MOUSE_DOWN, this, [this] { setDown(true); });
    // The mark must go however the press ends. PRESS_TAKEN bubbles up when DragScroll turns the
    // press into a drag, so a row does not stay lit while the list moves.
    for (const char* type : {MouseEvent::MOUSE_UP, MouseEvent::MOUSE_OUT, MouseEvent::RELEASE_OUTSIDE,
                             DragScroll::PRESS_TAKEN, Event::REMOVED_FROM_STAGE})
        addEventListener(type, this, [this] { setDown(false); });
}

void LabelRenderer::setData(const Item& item) {
    // An item that is no LabelItem gives an empty source and hides the icon, so a reused row does
    // not keep the icon of its last item.
    const Ref<LabelItem> entry = as<LabelItem>(item);
    _icon->setSource(entry ? entry->icon() : QString());
    _icon->setShown(!_icon->source().isEmpty());
}

void LabelRenderer::setLabel(const QString& label) {
    _label->setText(label);
}

QString LabelRenderer::displayText() const {
    return _label->text();
}

void LabelRenderer::setSelected(bool selected) {
    if (std::exchange(_isSelected, selected) != selected)
        redraw();
}

void LabelRenderer::setDown(bool down) {
    if (std::exchange(_isDown, down) != down)
        redraw();
}

void LabelRenderer::draw(QPainter& painter) const {
    drawBox(painter);
    if (!_isSelected && !_isDown)
        return;
    const double radius = style(Style::CORNER_RADIUS).toNumber();
    painter.setPen(Qt::NoPen);
    // Selection wins over a press: a row that is both gets 1, one that is merely pressed 0.6.
    painter.setBrush(paintColor(style(Style::SELECTION_COLOR).toColor(), _isSelected ? 1 : 0.6));
    painter.drawRoundedRect(area(), radius, radius);
}

DataGroup::DataGroup() : Group(columnLayout()) {
    addStyleKind("DataGroup");
}

void DataGroup::setItems(const Items& items) {
    _items = items;
    itemsChanged();
    invalidateRenderers();
}

// Renderers from the old factory cannot be refilled as the new kind, so they are removed and the
// next property pass builds others.
void DataGroup::setItemRenderer(RendererFactory factory) {
    _rendererFactory = std::move(factory);
    discardRenderers();
}

void DataGroup::setLabelFunction(LabelFunction function) {
    _labelFunction = std::move(function);
    invalidateRenderers();
}

QString DataGroup::labelOf(const Item& item) const {
    if (_labelFunction)
        return _labelFunction(item);
    const Ref<LabelItem> entry = as<LabelItem>(item);
    return entry ? entry->label() : QString();
}

// Climbs to the direct child of this group that holds the object. Null, the group itself and
// anything outside it end in -1.
int DataGroup::indexAt(const EventDispatcher* object) const {
    const auto* inside = dynamic_cast<const DisplayObject*>(object);
    while (inside && inside->parent() != this)
        inside = inside->parent();
    return inside ? int(_renderers.indexOf(dynamic_cast<const ItemRenderer*>(inside))) : -1;
}

void DataGroup::invalidateRenderers() {
    _renderersAreStale = true;
    invalidateProperties();
}

void DataGroup::discardRenderers() {
    removeAllElements();
    _renderers.clear();
    invalidateRenderers();
}

void DataGroup::commitProperties() {
    if (!std::exchange(_renderersAreStale, false))
        return;
    // With five renderers and three items the last two go; with two and four, renderers 2 and 3
    // are made. Those that stay are refilled below.
    while (_renderers.size() > _items.size())
        removeElement(as<Component>(_renderers.takeLast()));
    while (_renderers.size() < _items.size()) {
        _renderers << createRenderer(int(_renderers.size()));
        const Ref<Component> component = as<Component>(_renderers.last());
        component->setOwner(_rendererOwner.lock());
        addElement(component);
    }
    for (int index = 0; index < _items.size(); ++index)
        updateRenderer(*_renderers[index], index);
}

void DataGroup::updateRenderer(ItemRenderer& renderer, int index) {
    if (const Ref<LabelItem> entry = as<LabelItem>(_items[index]))
        as<Component>(&renderer)->setName(entry->name());
    renderer.setData(_items[index]);
    renderer.setLabel(labelOf(_items[index]));
}

SelectionGroup::SelectionGroup() {
    addEventListener(MouseEvent::CLICK, this, &SelectionGroup::onClick);
}

// Set the items first: the index is checked against the present ones, and setItems resets it to
// -1.
void SelectionGroup::setSelectedIndex(int index) {
    _selectedIndex = index >= 0 && index < items().size() ? index : -1;
    invalidateRenderers();
}

void SelectionGroup::updateRenderer(ItemRenderer& renderer, int index) {
    DataGroup::updateRenderer(renderer, index);
    renderer.setSelected(index == _selectedIndex);
}

void SelectionGroup::onClick(const Event& event) {
    const int index = indexAt(event.target());
    if (index < 0 || index == _selectedIndex)
        return;
    // The selection is stored before the event goes out, so listeners already read the new index.
    setSelectedIndex(index);
    dispatchEvent(Event(Event::CHANGE));
}

}  // namespace tidewheel::toolkit
