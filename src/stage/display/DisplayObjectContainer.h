#pragma once

// A display object that owns others. The events of the tree are sent inside the call that changes it; an object that
// is being removed still has its parent and its stage, and its listeners may remove it again.

#include "stage/display/DisplayObject.h"

#include <vector>

namespace tidewheel::inline runtime {

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    std::span<const Ref<DisplayObject>> children() const override { return _children; }
    int numChildren() const { return int(_children.size()); }
    // All three give null when there is none.
    DisplayObject* getChildAt(int index) const;
    DisplayObject* getChildByName(const QString& name) const;
    template <class T>
    T* child(const QString& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // -1 for an object that is no child.
    int getChildIndex(const DisplayObject* child) const;

    // Takes the object from its former parent; one that is a child already only moves. An index beyond the ends means
    // the nearer end. Throws an Error for null, and for the container itself or one of its ancestors.
    void addChild(DisplayObject* child) { addChildAt(child, numChildren()); }
    void addChildAt(DisplayObject* child, int index);
    // These do nothing for an object that is no child.
    void removeChild(DisplayObject* child);
    void removeChildAt(int index) { removeChild(getChildAt(index)); }
    void removeChildren();
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* first, DisplayObject* second);

    // Off, a press on any child is one on the container.
    bool mouseChildren() const { return _mouseChildren; }
    void setMouseChildren(bool enabled) { _mouseChildren = enabled; }

    // With either, it takes taps there and nowhere else. The object may be invisible; the rectangle is in the
    // container's own coordinates.
    Ref<DisplayObject> hitArea() const { return _hitArea.lock(); }
    void setHitArea(DisplayObject* area) { _hitArea = area; }
    const std::optional<QRectF>& hitRect() const { return _hitRect; }
    void setHitRect(const std::optional<QRectF>& rectangle) { _hitRect = rectangle; }

protected:
    // Called before the child hears that it was added, and after it has left.
    virtual void childAdded(DisplayObject&) {}
    virtual void childRemoved(DisplayObject&) {}
    bool isInteractive() const override { return true; }

private:
    static void tellOfStage(DisplayObject& object, bool isOnStage);

    std::vector<Ref<DisplayObject>> _children;
    Weak<DisplayObject> _hitArea;
    std::optional<QRectF> _hitRect;
    bool _mouseChildren = true;
};

}  // namespace tidewheel::inline runtime
