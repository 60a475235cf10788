#pragma once

// Builds the overlay controls on first use, places them, and adds them to the application or takes them away.

#include "family/moxui/parent/navigation/IToggleComponentManager.h"
#include "family/moxui/parent/overlay/MoxUiToggleComponent.h"

#include <QHash>
#include <QStringList>

namespace tidewheel::moxui {

class MoxUiToggleComponentFactory {
public:
    // The same control until it is destroyed; null for a name that has none.
    Ref<MoxUiToggleComponent> get(const QString& name);
    bool has(const QString& name) const { return _controls.contains(name); }
    // Refuses a control that is on the stage.
    void destroy(const QString& name);

private:
    QHash<QString, Ref<MoxUiToggleComponent>> _controls;
};

class MoxUiToggleComponentManager : public IToggleComponentManager {
public:
    void toggleComponent(bool show, const QString& name) override;
    void hideComponents() override;
    // The last one shown comes back first.
    void restoreComponents() override;
    void destroyComponent(const QString& name) override { _factory.destroy(name); }
    Ref<MoxUiToggleComponent> getToggleComponent(const QString& name) override { return _factory.get(name); }

private:
    MoxUiToggleComponentFactory _factory;
    QStringList _visible;
    QStringList _hidden;
};

}  // namespace tidewheel::moxui
