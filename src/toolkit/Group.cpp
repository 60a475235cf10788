/*
 * Gathers the elements that take part in the layout, the room inside the padding and the gap, and
 * passes them to the layout functions for both measuring and arranging.
 */
#include "toolkit/Group.h"

namespace tidewheel::toolkit {

Group::Group(Layout layout) : _layout(layout) {
    addStyleKind("Group");
    measureByWidth();
}

void Group::setLayout(Layout layout) {
    _layout = layout;
    invalidateSize();
    invalidateLayout();
}

void Group::setContent(Component* content) {
    // Content that is already an element could lose its last hold when all elements are removed.
    const Ref<Component> held = content;
    removeAllElements();
    setLayout(FreeLayout());
    content->setEdges(0);
    addElement(content);
}

void Group::removeElement(Component* element) {
    if (containsElement(element))
        removeChild(element);
}

void Group::removeAllElements() {
    const QList<Component*> present = elements();
    // Removal changes the child list, so the loop runs over a copy that also holds the elements.
    for (const Ref<Component>& element : QList<Ref<Component>>(present.begin(), present.end()))
        removeElement(element);
}

Arrangement Group::arrangement() const {
    QList<Component*> included = elements();
    included.removeIf([](const Component* element) { return !element->includeInLayout(); });
    return {included, area().marginsRemoved(spacingSource().padding()), spacingSource().style(Style::GAP).toNumber()};
}

QSizeF Group::measure() {
    // Layouts measure without padding, so it is added back.
    return toolkit::measure(_layout, arrangement()).grownBy(spacingSource().padding());
}

void Group::layOut(QSizeF) {
    arrange(_layout, arrangement());
}

}  // namespace tidewheel::toolkit
