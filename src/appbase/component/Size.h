#pragma once

#include "core/system/ScreenOrientation.h"

namespace tidewheel::component {

// A screen's size, and which way round it is. A square counts as portrait.
struct Size {
    double width = 0;
    double height = 0;

    AspectRatio aspectRatio() const { return width > height ? AspectRatio::LANDSCAPE : AspectRatio::PORTRAIT; }
    void setAspectRatio(AspectRatio ratio) {
        if (ratio != aspectRatio())
            swapValues();
    }
    void swapValues() { std::swap(width, height); }
};

}  // namespace tidewheel::component
