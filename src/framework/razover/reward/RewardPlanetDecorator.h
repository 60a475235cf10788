#pragma once

// Puts the dock of planets on the reward dashboard. When an earned reward is touched, or Zazz speaks of his home, it
// brings the hub's planet to the middle and lets it glow, until the dock is pressed or he says something else.

#include "framework/razover/MoxFiltersDecorator.h"
#include "framework/razover/ViewDecorator.h"
#include "framework/razover/planet/RazOverPlanetsComponent.h"
#include "framework/razover/reward/RewardDashboardParameters.h"
#include "framework/razover/reward/RewardEvents.h"

namespace tidewheel::razover {

class RewardPlanetDecorator : public ViewDecorator {
public:
    static constexpr auto OPEN_STORE = "openStore";

    explicit RewardPlanetDecorator(Ref<RewardDashboardParameters> parameters, QString deviceFamily = {},
                                   QRectF viewArea = {0, 20, 1024, 325});

    void start() override;
    void dispose() override;

protected:
    void decorateView(View& view) override;

private:
    void onPlayVoice(const RewardSoundEvent& event);
    void onRewardClicked(const RewardBoxEvent& event);
    void showHub();
    void glowHub();
    void stopShowingHub();
    void releasePlanets();

    Ref<RewardDashboardParameters> _parameters;
    QString _deviceFamily;
    QRectF _viewArea;
    bool _isStarted = false;
    Ref<RazOverPlanetsComponent> _planets;
    // Set while it is waited for, scrolled to, or glowing; `_isShowingHub` only in the last two.
    Ref<PlanetDockItemRenderer> _hub;
    bool _isShowingHub = false;
    MoxFiltersDecorator _glow;
};

}  // namespace tidewheel::razover
