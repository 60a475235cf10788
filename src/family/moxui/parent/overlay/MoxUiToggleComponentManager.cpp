/*
 * Shows and hides named controls over the application. The factory builds a control for the device
 * on first request, applies its configured placement and keeps it; the manager adds it to the
 * application or removes it, then tells the control. Two lists of names carry the state: those now
 * shown, in order of showing, and those put aside by hideComponents() for restoreComponents() to
 * bring back.
 */
#include "family/moxui/parent/overlay/MoxUiToggleComponentManager.h"

#include "core/core/Log.h"
#include "family/moxui/MoxUi.h"
#include "family/moxui/config/MoxUiConfig.h"
#include "family/moxui/debug/DebugToggleComponent.h"
#include "family/moxui/parent/overlay/ParentCenterButtons.h"
#include "family/moxui/parent/overlay/SideBars.h"
#include "toolkit/Application.h"

namespace tidewheel::moxui {

using namespace toolkit;

namespace {

constexpr Logger logger("MoxUiToggleComponentFactory");

// The arguments go to the tablet class alone; the phone class must be constructible without any.
template <class Tablet, class Phone>
Ref<MoxUiToggleComponent> forDevice(auto... tabletArguments) {
    if (moxUi().isTablet())
        return make<Tablet>(tabletArguments...);
    return make<Phone>();
}

Ref<MoxUiToggleComponent> build(const QString& name) {
    if (name == MoxUi::PROFILE_CHOOSER)
        return forDevice<ProfileCalloutButton, ProfileButtonPhone>(ProgressButton::Shown);
    if (name == MoxUi::PARENT_CENTER_BTN)
        return forDevice<ParentCenterButtonTablet, ParentCenterButtonPhone>();
    if (name == MoxUi::SIDE_BAR)
        return forDevice<SideBarTablet, SideBarPhone>();
    if (name == MoxUi::DEBUG_TOOL)
        return make<DebugToggleComponent>();
    return nullptr;
}

// An unset x, y or width leaves the control's own value, whereas the horizontal centre and the
// bottom are handed over in every case.
void place(Component& control, const ToggleComponentPlacement& placement) {
    control.setX(placement.x.value_or(control.x()));
    control.setY(placement.y.value_or(control.y()));
    control.setHorizontalCenter(placement.horizontalCenter);
    control.setBottom(placement.bottom);
    if (placement.width)
        control.setWidth(*placement.width);
}

}  // namespace

Ref<MoxUiToggleComponent> MoxUiToggleComponentFactory::get(const QString& name) {
    if (has(name))
        return _controls.value(name);
    const Ref<MoxUiToggleComponent> control = build(name);
    // An unknown name is not stored, so has() stays false for it.
    if (!control)
        return nullptr;
    const auto component = as<Component>(control);
    component->setName(name);
    if (const auto placement =
            moxUi().config().toggleComponentsConfig().getComponentConfigProperties(control->componentName()))
        place(*component, *placement);
    _controls.insert(name, control);
    return control;
}

void MoxUiToggleComponentFactory::destroy(const QString& name) {
    if (!has(name))
        return;
    // A control on the stage also stays in the map, so get() still returns it. Otherwise it is
    // taken out before its destroy(), and the next get() builds a new one.
    if (as<Component>(_controls.value(name))->stage())
        logger.warn("{0} is on the stage and is not destroyed", name);
    else
        _controls.take(name)->destroy();
}

void MoxUiToggleComponentManager::toggleComponent(bool show, const QString& name) {
    const Ref<Application> application = Application::topLevel();
    // Hiding must not build a control just to find that it is not shown, so the factory is asked
    // only when showing or when the control exists.
    const Ref<MoxUiToggleComponent> control = show || _factory.has(name) ? _factory.get(name) : nullptr;
    const auto component = as<Component>(control);
    // A control already in the wanted state is left alone. This keeps each name in _visible at
    // most once and showed() and hided() in turn.
    if (!application || !control || application->containsElement(component) == show)
        return;
    if (show) {
        application->addElement(component);
        _visible.append(name);
        control->showed();
    } else {
        application->removeElement(component);
        _visible.removeOne(name);
        control->hided();
    }
}

void MoxUiToggleComponentManager::hideComponents() {
    // The names are saved first, since each hiding removes one from _visible.
    _hidden = _visible;
    for (const QString& name : QStringList(_hidden))
        toggleComponent(false, name);
}

void MoxUiToggleComponentManager::restoreComponents() {
    // Each name is taken off before it is shown, so the loop ends even if nothing can be shown for
    // it. With A, B, C put aside, C returns first and _visible becomes C, B, A.
    while (!_hidden.isEmpty())
        toggleComponent(true, _hidden.takeLast());
}

}  // namespace tidewheel::moxui
