#pragma once

// A row of buttons, one for each item, of which a click selects one and sends Event::CHANGE.
// A selection made from code sends nothing.

#include "toolkit/Skin.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/DataGroup.h"

namespace tidewheel::toolkit {

class BarButton : public ToggleButton, public ItemRenderer {
public:
    BarButton();

    void setData(const Item& item) override;
    void setLabel(const QString& label) override { Button::setLabel(label); }
    void setSelected(bool selected) override { ToggleButton::setSelected(selected); }

protected:
    // The bar decides what is selected.
    void onClick() override {}
    Ref<Skin> createStandardSkin() const override;
};

class ButtonBar : public SkinnableComponent {
public:
    using ButtonFactory = std::function<Ref<BarButton>()>;

    // Makers of the buttons by their place. The middle one stands in for a missing one, and a plain BarButton for it.
    struct Makers {
        ButtonFactory first;
        ButtonFactory middle;
        ButtonFactory last;
    };

    ButtonBar();

    SelectionGroup& dataGroup() const { return *_group; }
    Makers& makers() { return _makers; }

    const Items& items() const { return _group->items(); }
    template <class Container = Items>
    void setItems(const Container& items) {
        _group->setItems(items);
    }
    void setLabelFunction(LabelFunction function) { _group->setLabelFunction(std::move(function)); }

    int selectedIndex() const { return _group->selectedIndex(); }
    void setSelectedIndex(int index) { _group->setSelectedIndex(index); }
    Item selectedItem() const { return _group->selectedItem(); }

protected:
    Ref<Skin> createStandardSkin() const override;

private:
    Makers _makers;
    Ref<SelectionGroup> _group;
};

// The buttons share the bar's width.
class ButtonBarSkin : public Skin {
protected:
    void createChildren() override;
    QSizeF measure() override { return _group->preferredSize(); }
    void layOut(QSizeF) override { _group->place(area()); }

    Ref<SelectionGroup> _group;
};

}  // namespace tidewheel::toolkit
