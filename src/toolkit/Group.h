#pragma once

// A component that lays out the components in it. With a background style it is also a card.

#include "toolkit/Component.h"
#include "toolkit/Layout.h"

namespace tidewheel::toolkit {

class Group : public Component {
public:
    explicit Group(Layout layout = FreeLayout());

    const Layout& layout() const { return _layout; }
    void setLayout(Layout layout);

    // Makes `content` the only element, over the whole area inside the padding.
    void setContent(Component* content);
    void addElement(Component* element) { addChild(element); }
    void addElementAt(Component* element, int index) { addChildAt(element, index); }
    // Does nothing for an element that is elsewhere.
    void removeElement(Component* element);
    void removeAllElements();
    bool containsElement(const Component* element) const { return element && element->parent() == this; }
    QList<Component*> elements() const { return childComponents(); }

protected:
    QSizeF measure() override;
    void layOut(QSizeF size) override;
    void draw(QPainter& painter) const override { drawBox(painter); }
    bool isSolid() const override { return style(Style::BACKGROUND_COLOR).isSet(); }

    // The component whose gap and padding styles apply.
    virtual const Component& spacingSource() const { return *this; }

private:
    Arrangement arrangement() const;

    Layout _layout;
};

}  // namespace tidewheel::toolkit
