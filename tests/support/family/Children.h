#pragma once

// Children to show in controls, without a platform behind them.

#include "family/moxui/parent/model/OlloProfile.h"

namespace tidewheel {

inline Ref<moxui::OlloProfile> childCalled(const QString& name, const QString& avatar = "avatar_bear_mex.png",
                                           double progress = 0.4) {
    const auto child = make<moxui::OlloProfile>(make<platform::sdk::SDKProfile>(Value::record()));
    child->setName(name);
    child->setAvatarData(*make<moxui::AvatarData>(avatar, QString()));
    child->setProgress(progress);
    return child;
}

}  // namespace tidewheel
