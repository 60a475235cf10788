/*
 * The group shorthands of the header all end here: a new Group gets the layout, then its children
 * in list order.
 */
#include "toolkit/Ui.h"

namespace tidewheel::toolkit::ui {

Element<Group> group(Layout layout, const Children& children) {
    const Element<Group> made = create<Group>(layout);
    for (const Ref<Component>& child : children) {
        if (child)
            made->addElement(child);
    }
    return made;
}

}  // namespace tidewheel::toolkit::ui
