#pragma once

// Short ways to what the family layer keeps in the shared context. The look-ups give null until start-up has made
// the object; include its own header to use it.

#include "appbase/moxcommon/context/MoxCommonContext.h"
#include "core/io/TextBundles.h"
#include "family/moxui/parent/event/ParentEvents.h"

namespace tidewheel::moxcommon {
class IMoxApplicationLauncherManager;
}

namespace tidewheel::moxui {

namespace sdk = platform::sdk;
using moxcommon::ContextObjects;
using moxcommon::MoxCommonContext;

class AccountModel;
class AvatarModel;
class ProfileModel;
class ProgressionModel;
class RecommendedModel;
class SynchManager;

Ref<AccountModel> getAccountModel();
Ref<AvatarModel> getAvatarModel();
Ref<ProfileModel> getProfileModel();
Ref<ProgressionModel> getProgressionModel();
Ref<RecommendedModel> getRecommendedModel();
Ref<SynchManager> getSynchManager();
Ref<moxcommon::IMoxApplicationLauncherManager> getApplicationLauncher();

// A text of context-config.xml; empty when it has no such key or is not loaded.
QString configText(const QString& key);

inline constexpr auto PARENT_BUNDLE = "parent";

// A text of that bundle, with its "{0}", "{1}" and so on filled.
inline QString parentText(const QString& key, const QList<Value>& values = {}) {
    return TextBundles::text(PARENT_BUNDLE, key, values);
}

inline constexpr auto PLATFORM_BUNDLE = "platform";

// A name that the platform sends in English, such as the title of a game, a skill or a skill's category: in the
// user's language when that locale's "platform" bundle has it, as it came otherwise.
inline QString platformText(const QString& name) {
    return TextBundles::find(PLATFORM_BUNDLE, name).value_or(name);
}

// Asks for a message pop-up with that text.
void showMessage(const QString& text);

}  // namespace tidewheel::moxui
