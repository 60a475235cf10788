/*
 * Gives the parents' screens short ways to reach shared objects, configured texts and the message
 * popup. The getters look their object up in the common context at every call and keep nothing, so
 * they depend on what is registered there at that moment.
 */
#include "family/moxui/parent/utils/ParentContext.h"

#include "appbase/moxcommon/manager/IMoxApplicationLauncherManager.h"
#include "family/moxui/parent/manager/SynchManager.h"
#include "family/moxui/parent/model/AccountModel.h"
#include "family/moxui/parent/model/AvatarModel.h"
#include "family/moxui/parent/model/ProfileModel.h"
#include "family/moxui/parent/model/ProgressionModel.h"
#include "family/moxui/parent/model/RecommendedModel.h"
#include "sdk/context/SDKContext.h"

namespace tidewheel::moxui {

// The type and the key form a pair: the key finds the object and the type says what it is taken to
// be, so change them together.
Ref<AccountModel> getAccountModel() {
    return MoxCommonContext::retreive<AccountModel>(ContextObjects::ACCOUNT_MODEL);
}

Ref<AvatarModel> getAvatarModel() {
    return MoxCommonContext::retreive<AvatarModel>(ContextObjects::AVATAR_MODEL);
}

Ref<ProfileModel> getProfileModel() {
    return MoxCommonContext::retreive<ProfileModel>(ContextObjects::PROFILE_MODEL);
}

Ref<ProgressionModel> getProgressionModel() {
    return MoxCommonContext::retreive<ProgressionModel>(ContextObjects::PROGRESSION_MODEL);
}

Ref<RecommendedModel> getRecommendedModel() {
    return MoxCommonContext::retreive<RecommendedModel>(ContextObjects::RECOMMENDED_MODEL);
}

Ref<SynchManager> getSynchManager() {
    return MoxCommonContext::retreive<SynchManager>(ContextObjects::SYNCH_MANAGER);
}

Ref<moxcommon::IMoxApplicationLauncherManager> getApplicationLauncher() {
    return MoxCommonContext::retreive<moxcommon::IMoxApplicationLauncherManager>(
        ContextObjects::APPLICATION_LAUNCHER_MANAGER);
}

QString configText(const QString& key) {
    // Without a configuration the text is empty, which callers such as RegisterForm::pageLink()
    // treat as nothing to open.
    const auto& config = MoxCommonContext::sdkContext()->config();
    return config ? config->getString(key) : QString();
}

void showMessage(const QString& text) {
    // Only raises an event, so the caller needs no reference to the popup that shows the text.
    MoxCommonContext::dispatch(PopupMessageEvent(PopupMessageEvent::SHOW_MESSAGE_POPUP, text));
}

}  // namespace tidewheel::moxui
