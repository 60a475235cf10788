/*
 * Adds, removes and reorders children while listeners may re-enter the same calls. Removal
 * announces itself first and unlinks afterwards, with _isLeaving marking the time between; adding
 * links first and announces afterwards. Since a listener can change parents or drop references,
 * adding and removing hold a Ref to both objects and look at the child's state again after
 * dispatching.
 */
#include "stage/display/DisplayObjectContainer.h"

#include "core/core/Error.h"

namespace tidewheel::inline runtime {
namespace {

// For walks during which listeners may change the tree.
std::vector<Ref<DisplayObject>> snapshotOfChildren(const DisplayObject& object) {
    return {object.children().begin(), object.children().end()};
}

}  // namespace

// Children may outlive the container through other references, so their plain parent pointers are
// cleared.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (const Ref<DisplayObject>& child : _children)
        child->_parent = nullptr;
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    return index >= 0 && index < numChildren() ? _children[index].get() : nullptr;
}

DisplayObject* DisplayObjectContainer::getChildByName(const QString& name) const {
    const auto isNamed = [&](const Ref<DisplayObject>& child) { return child->name() == name; };
    const auto found = std::find_if(_children.begin(), _children.end(), isNamed);
    return found == _children.end() ? nullptr : found->get();
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    const auto found = std::find(_children.begin(), _children.end(), child);
    return found == _children.end() ? -1 : int(found - _children.begin());
}

void DisplayObjectContainer::addChildAt(DisplayObject* child, int index) {
    if (!child || child->contains(this))
        throw Error(child ? "a display object cannot contain itself" : "the child to add is null");
    // A child that is just leaving is not merely reordered: its removal is completed below and it
    // is then added afresh.
    if (child->_parent == this && !child->_isLeaving) {
        setChildIndex(child, index);
        return;
    }

    const Ref<DisplayObject> self = this;
    const Ref<DisplayObject> held = child;
    // A listener of the removal may have given it yet another parent.
    while (child->_parent)
        child->removeFromParent();
    // Clamped after the removal above, which may have shortened this very list.
    _children.insert(_children.begin() + std::clamp(index, 0, numChildren()), held);
    ++_treeShape;
    child->_parent = this;
    child->placementChanged();
    childAdded(*child);
    child->dispatchEvent(Event(Event::ADDED, {.bubbles = true}));
    if (child->stage())
        tellOfStage(*child, true);
}

void DisplayObjectContainer::removeChild(DisplayObject* child) {
    if (!child || child->_parent != this)
        return;
    const Ref<DisplayObject> self = this;
    const Ref<DisplayObject> held = child;
    if (!std::exchange(child->_isLeaving, true))
        child->dispatchEvent(Event(Event::REMOVED, {.bubbles = true}));
    // If a REMOVED listener adds the child back, the nested call completes this removal and clears
    // _isLeaving, so the outer one stops without touching the new link.
    if (child->_isLeaving)
        tellOfStage(*child, false);
    // A listener may have finished the removal.
    if (!std::exchange(child->_isLeaving, false))
        return;

    std::erase(_children, held);
    ++_treeShape;
    child->_parent = nullptr;
    _vacatedArea |= std::exchange(child->_paintedArea, {});
    descendantChanged();
    childRemoved(*child);
}

void DisplayObjectContainer::removeChildren() {
    for (const Ref<DisplayObject>& child : snapshotOfChildren(*this))
        removeChild(child);
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    const int present = getChildIndex(child);
    // Not std::clamp, whose upper bound of -1 for an empty list would lie below the lower one.
    index = std::max(0, std::min(index, numChildren() - 1));
    if (present < 0 || present == index)
        return;
    // The erase below could otherwise drop the last reference.
    const Ref<DisplayObject> held = child;
    _children.erase(_children.begin() + present);
    _children.insert(_children.begin() + index, held);
    ++_treeShape;
    child->placementChanged();
}

void DisplayObjectContainer::swapChildren(DisplayObject* first, DisplayObject* second) {
    const int firstIndex = getChildIndex(first);
    const int secondIndex = getChildIndex(second);
    if (firstIndex < 0 || secondIndex < 0)
        return;
    // For A, B, C, D, swapping A and C gives B, C, A, D and then C, B, A, D.
    setChildIndex(first, secondIndex);
    setChildIndex(second, firstIndex);
}

void DisplayObjectContainer::tellOfStage(DisplayObject& object, bool isOnStage) {
    // Noted before dispatching, so that a nested call finds the new state and does not send the
    // event twice.
    if (std::exchange(object._knowsStage, isOnStage) != isOnStage)
        object.dispatchEvent(Event(isOnStage ? Event::ADDED_TO_STAGE : Event::REMOVED_FROM_STAGE));
    for (const Ref<DisplayObject>& child : snapshotOfChildren(object)) {
        // A listener may have moved either of them meanwhile.
        if (object._knowsStage == isOnStage && child->_parent == &object)
            tellOfStage(*child, isOnStage);
    }
}

}  // namespace tidewheel::inline runtime
