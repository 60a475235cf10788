#pragma once

#include "core/core/Object.h"

namespace tidewheel::component {

class IDisposable : public virtual Object {
public:
    // Releases what the object holds. Safe to call twice.
    virtual void dispose() = 0;
};

}  // namespace tidewheel::component
