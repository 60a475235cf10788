#pragma once

#include "core/core/Object.h"

#include <QString>

namespace tidewheel::moxui {

class MoxUiToggleComponent;

// Keeps the controls that float over the children's screens, by name. Callers go through MoxUi.
class IToggleComponentManager : public virtual Object {
public:
    virtual void toggleComponent(bool show, const QString& name) = 0;
    virtual void hideComponents() = 0;
    virtual void restoreComponents() = 0;
    virtual void destroyComponent(const QString& name) = 0;
    virtual Ref<MoxUiToggleComponent> getToggleComponent(const QString& name) = 0;
};

}  // namespace tidewheel::moxui
