/*
 * Tells a token set in advance from an accepted one by its class, since both may hold the same
 * text.
 */
#include "family/moxui/parent/model/PlayOwner.h"

#include "family/moxui/parent/model/OlloProfile.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "sdk/context/SDKContext.h"
#include "sdk/context/session/SDKTokens.h"

namespace tidewheel::moxui {

using namespace platform::sdk;

namespace {

// Adds nothing to its base but a type to test for.
class ProvisionalToken : public SDKProfileToken {
public:
    explicit ProvisionalToken(const QString& token)
        : SDKProfileToken(Value::record({{ProfileProperty::ACCESS_TOKEN, token}})) {}
};

}  // namespace

void givePlayProvisionallyTo(const OlloProfile& child) {
    const auto session = MoxCommonContext::sdkContext()->session();
    if (child.isGuest() || child.accessToken().isEmpty())
        session->setProfileToken(make<SDKGuestProfileToken>());
    else
        session->setProfileToken(make<ProvisionalToken>(child.accessToken()));
}

bool isSessionAuthenticatedAs(const OlloProfile* child) {
    const auto held = MoxCommonContext::sdkContext()->session()->profileToken();
    // Without the class test, a child whose listed token was set provisionally would count as
    // authenticated before the platform had answered.
    return child && !as<ProvisionalToken>(held) && held->token() == child->accessToken();
}

}  // namespace tidewheel::moxui
