#pragma once

// Items in a scroller, of which a click selects one and sends Event::CHANGE. See DataGroup for the details.

#include "toolkit/controls/DataGroup.h"
#include "toolkit/controls/Scroller.h"

namespace tidewheel::toolkit {

class List : public Scroller {
public:
    List();

    SelectionGroup& dataGroup() const { return *_group; }

    const Items& items() const { return _group->items(); }
    template <class Container = Items>
    void setItems(const Container& items) {
        _group->setItems(items);
    }
    template <class Renderer>
    void setItemRenderer() {
        _group->setItemRenderer<Renderer>();
    }
    void setLayout(Layout layout) { _group->setLayout(layout); }

    int selectedIndex() const { return _group->selectedIndex(); }
    void setSelectedIndex(int index) { _group->setSelectedIndex(index); }
    Item selectedItem() const { return _group->selectedItem(); }

private:
    Ref<SelectionGroup> _group;
};

}  // namespace tidewheel::toolkit
