#pragma once

// A control that floats over the children's screens, known by its name. Every one is also a toolkit component.

#include "core/core/Object.h"

#include <QString>

namespace tidewheel::moxui {

class MoxUiToggleComponent : public virtual Object {
public:
    // Called right after it was added to the application, and removed from it.
    virtual void showed() {}
    virtual void hided() {}
    // Releases its listeners and models; called only while it is off the stage.
    virtual void destroy() {}
    // One of MoxUi::TOGGLE_COMPONENTS.
    virtual QString componentName() const = 0;
};

}  // namespace tidewheel::moxui
