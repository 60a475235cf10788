#pragma once

// Stands Zazz in the corner of the reward dashboard, passes his touches on, and lets him mouth its voices.

#include "framework/razover/ViewDecorator.h"
#include "framework/razover/host/MoxHost.h"
#include "framework/razover/reward/RewardEvents.h"

namespace tidewheel::razover {

class RewardHostDecorator : public ViewDecorator, public moxcommon::IAssetDependentDecorator {
public:
    void addDependencies(moxcommon::IAssetDependent* view) override;
    void start() override;
    void dispose() override;

protected:
    void decorateView(View& view) override;

private:
    void onPlayVoice(const RewardSoundEvent& event);

    Ref<MoxHost> _host;
};

}  // namespace tidewheel::razover
