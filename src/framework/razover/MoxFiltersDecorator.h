#pragma once

// Filters drawn once into a picture, for where live ones would cost every frame.

#include "stage/display/Bitmap.h"
#include "stage/display/DisplayObjectContainer.h"

namespace tidewheel::razover {

class MoxFiltersDecorator {
public:
    // A picture of the object as the filters make it look, placed to lie over it in its own coordinates.
    // The object is left without filters.
    static Ref<Bitmap> drawFiltered(DisplayObject& object, const Filters& filters);

    void add(const Filter& filter) { _filters.push_back(filter); }
    // Puts such a picture under the target's content.
    Ref<Bitmap> decorate(DisplayObjectContainer& target);
    int nbDecoratables() const { return int(_pictures.size()); }
    // Takes the pictures away; the filters stay.
    void dispose();

private:
    Filters _filters;
    std::vector<Ref<Bitmap>> _pictures;
};

}  // namespace tidewheel::razover
