/*
 * Tells the user about a recent version and carries out the choice between updating and waiting.
 * init() fetches the version and fits the text and the ways out to it; update() opens the store,
 * while postpone() may record that this version is not to be announced again. Both then close the
 * pop-up.
 */
#include "family/moxui/parent/popup/UpdateVersionPopup.h"

#include "appbase/moxcommon/manager/IMoxApplicationLauncherManager.h"
#include "family/moxui/MoxUi.h"
#include "family/moxui/parent/manager/VersionManager.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "sdk/context/SDKContext.h"
#include "sdk/context/service/application/SDKApplication.h"

namespace tidewheel::moxui {

using namespace toolkit;

template <class Base>
UpdateVersionPopup<Base>::UpdateVersionPopup() {
    // as() keeps the button in _close until the title row below takes it in. On a phone nothing is
    // created, and that row's list holds a null entry instead.
    if (!Base::ON_PHONE)
        ui::button().as(_close).name("btnClose").style("close").onClick(this, &UpdateVersionPopup::postpone);

    this->setStyleName("dialog updatePopup");
    this->setContent(
        ui::column({
                       ui::row({ui::label(parentText("update_version_title")).style("heading").fillWidth(), _close}),
                       ui::scroller(ui::label().as(_description).name("lblText")).name("scroller").fillHeight(),
                       ui::create<CheckBox>(parentText("update_version_forget_me")).as(_forgetMe).name("chkForgetMe"),
                       ui::row({
                                   ui::button(parentText("update_version_remind_me"))
                                       .as(_remindMe)
                                       .name("btnRemindMe")
                                       .style("secondary")
                                       .onClick(this, &UpdateVersionPopup::postpone),
                                   ui::button(parentText("update_version_update"))
                                       .name("btnUpdated")
                                       .onClick(this, &UpdateVersionPopup::update),
                               })
                           .style("actions")
                           .justify(Align::Center),
                   })
            .style("form"));
}

// Neither this nor destroy() calls the base's version, so the pop-up adds no busy listeners and
// has none to remove. Change the two together.
template <class Base>
void UpdateVersionPopup<Base>::init() {
    const auto versions = MoxCommonContext::retreive<VersionManager>(ContextObjects::VERSION_MANAGER);
    _version = versions ? versions->recentVersion() : nullptr;
    if (_version) {
        // The version's own description wins. The hub's message stands in only when that is empty
        // and the hub started the application; otherwise an empty description is shown as it is.
        const bool hubSaysIt = _version->description().isEmpty() && moxUi().fromMotherApp();
        _description->setText(hubSaysIt ? parentText("update_version_mother_msg") : _version->description());
    }
    // For a mandatory version the check box, the reminder and the close button are all hidden.
    // With no version at all they are shown, so the pop-up can still be left.
    for (Component* wayOut : std::initializer_list<Component*>{_forgetMe, _remindMe, _close}) {
        if (wayOut)
            wayOut->setShown(!_version || !_version->isMandatory());
    }
    // A tick left from an earlier showing must not count for this one.
    _forgetMe->setSelected(false);
}

template <class Base>
void UpdateVersionPopup<Base>::destroy() {
    _description->setText({});
    _version.reset();
}

template <class Base>
void UpdateVersionPopup<Base>::update() {
    getApplicationLauncher()->openStore(MoxCommonContext::sdkContext()->session()->applicationKey());
    this->close();
}

template <class Base>
void UpdateVersionPopup<Base>::postpone() {
    // The version's name is part of the key, so a tick given for "2.1" does not silence "2.2".
    // This is done before close(), since destroy() lets go of _version.
    if (_version && _forgetMe->selected())
        MoxCommonContext::sdkContext()->cacheManager()->set(VersionManager::CACHE_KEY + _version->name(), true);
    this->close();
}

template class UpdateVersionPopup<ParentPopupTablet>;
template class UpdateVersionPopup<ParentPopupPhone>;

}  // namespace tidewheel::moxui
