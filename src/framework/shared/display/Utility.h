#pragma once

// Chores in the display tree.

#include "stage/clip/Clip.h"

namespace tidewheel::games::shared {

struct Utility {
    static void removeAllChildren(DisplayObjectContainer* clip) { clip->removeChildren(); }
    // The first child is the placeholder art.
    static void removeAllChildrenExceptFirst(DisplayObjectContainer* clip);
    static void removeClipFromDisplayList(DisplayObject* sprite) { sprite->removeFromParent(); }
    static void bringToFront(DisplayObject* sprite);
    static void removePlaceHolderGraphic(DisplayObjectContainer* sprite);

    // A new object of the same class (a clip: of the same symbol) with the source's transform and effects.
    template <std::derived_from<DisplayObject> T>
    static Ref<T> duplicateDisplayObject(const T& source, bool addToParent = false) {
        Ref<T> duplicate;
        if constexpr (std::same_as<T, Clip>)
            duplicate = source.makeAnother();
        else
            duplicate = make<T>();
        copyLook(source, *duplicate);
        if (addToParent && source.parent())
            source.parent()->addChild(duplicate);
        return duplicate;
    }

private:
    static void copyLook(const DisplayObject& source, DisplayObject& target);
};

}  // namespace tidewheel::games::shared
