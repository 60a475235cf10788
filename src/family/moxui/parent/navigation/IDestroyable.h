#pragma once

#include "core/core/Object.h"

namespace tidewheel::moxui {

// The life cycle of a screen or view that is kept and shown again.
class IDestroyable : public virtual Object {
public:
    // Adds the listeners and resets the fields for a new showing.
    virtual void init() = 0;
    // Releases listeners and references.
    virtual void destroy() = 0;
};

}  // namespace tidewheel::moxui
