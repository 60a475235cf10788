#pragma once

// Recommended apps, with and without a scroller. Each opens the app of a RecommendedEvent::RECOMMENDED_CLICK that one
// of its renderers raises on it.

#include "toolkit/controls/List.h"

namespace tidewheel::moxui {

class RecommendedList : public toolkit::List {
public:
    RecommendedList();
};

class RecommendedDataContainer : public toolkit::DataGroup {
public:
    RecommendedDataContainer();
};

}  // namespace tidewheel::moxui
