/*
 * Clones an event through its virtual copy() and clears the delivery state, so the clone starts
 * undelivered and unprevented.
 */
#include "core/core/Event.h"

#include "core/core/Error.h"

#include <typeinfo>

namespace tidewheel::inline runtime {

std::shared_ptr<Event> Event::clone() const {
    const std::shared_ptr<Event> copied = copy();
    Event& event = *copied;
    // A class that merely inherits copy() would be sliced to its base and lose its payload.
    if (typeid(event) != typeid(*this))
        throw Error("The class of the event \"" + _type + "\" must derive from EventKind to be cloned");
    event._delivery = {};
    event._defaultPrevented = false;
    return copied;
}

}  // namespace tidewheel::inline runtime
