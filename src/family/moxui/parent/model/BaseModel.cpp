/*
 * Answers questions shared by the parents' models by asking the account, profile and platform
 * models at each call, so no answer is kept here.
 */
#include "family/moxui/parent/model/BaseModel.h"

#include "family/moxui/parent/model/AccountModel.h"
#include "family/moxui/parent/model/ProfileModel.h"
#include "sdk/context/SDKContext.h"
#include "sdk/context/model/SDKElementModel.h"

namespace tidewheel::moxui {

// Also false while there is no account, since isGuest() is true then.
bool BaseModel::isAuthenticated() {
    return !getAccountModel()->isGuest();
}

Ref<OlloProfile> BaseModel::getCurrentProfile() {
    return getProfileModel()->currentProfile();
}

bool BaseModel::isGuestProfile() {
    return getProfileModel()->isGuest();
}

QList<int> BaseModel::getApplicationElementsIds() {
    QList<int> ids;
    for (const auto& game : MoxCommonContext::sdkContext()->model()->element()->elementProgressions())
        ids.append(game->id().toInt());
    return ids;
}

}  // namespace tidewheel::moxui
