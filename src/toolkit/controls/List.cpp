/*
 * Puts a selection group into a scroller and sends the group's Event::CHANGE on as its own.
 */
#include "toolkit/controls/List.h"

namespace tidewheel::toolkit {

List::List() : _group(make<SelectionGroup>()) {
    addStyleKind("List");
    setViewport(_group);
    _group->setRendererOwner(this);
    _group->addEventListener(Event::CHANGE, this, [this] { dispatchEvent(Event(Event::CHANGE)); });
}

}  // namespace tidewheel::toolkit
