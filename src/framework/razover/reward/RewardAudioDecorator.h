#pragma once

// The sound of the reward dashboard: a greeting that depends on the child's visits, an answer to each touch of the
// host or a reward, and an ambiance under them. One voice plays at a time, and each is announced with PLAY_VOICE.

#include "appbase/component/sleep/SleepableSound.h"
#include "framework/razover/ViewDecorator.h"
#include "framework/razover/reward/RewardDashboardParameters.h"
#include "framework/razover/reward/RewardEvents.h"

namespace tidewheel::razover {

class RewardAudioDecorator : public ViewDecorator, public moxcommon::IAssetDependentDecorator {
public:
    // Counts, for all children together, the visits after their first.
    static constexpr auto SUBSEQUENT_VISIT_KEY = "reward-dashboard-nb-subsequent-visits";
    // One in so many of those is greeted.
    static constexpr int NB_SUBSEQUENT_VISITS = 3;

    explicit RewardAudioDecorator(Ref<RewardDashboardParameters> parameters) : _parameters(std::move(parameters)) {}

    void addDependencies(moxcommon::IAssetDependent* view) override;
    void start() override;
    void sleep() override;
    void wakeup() override;
    void dispose() override;

protected:
    void decorateView(View& view) override;
    virtual void onHostClick();
    virtual void onRewardBoxClick(const RewardBoxEvent& event);
    virtual bool hasUnlockedReward() const;
    // A sound that did not load changes nothing.
    virtual void playVoice(const QString& id);
    virtual void playAmbiance(const QString& id);

private:
    void greetAgain();
    bool replace(Ref<component::SleepableSound>& playing, const QString& id, component::SleepableSound::Repeat repeat);
    void announceVoice();

    Ref<RewardDashboardParameters> _parameters;
    Ref<component::SleepableSound> _voice;
    QString _voiceId;
    Ref<component::SleepableSound> _ambiance;
    int _hostTouches = 0;
};

}  // namespace tidewheel::razover
