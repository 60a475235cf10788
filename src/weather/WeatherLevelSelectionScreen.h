#pragma once

// The game's home: three pictured buttons, which a voice introduces one by one and which then glow now and again.

#include "appbase/timer/ManagedTimer.h"
#include "framework/shared/screens/LevelSelectionScreen.h"
#include "framework/shared/sequence/Sequence.h"
#include "weather/WeatherSequenceBuilder.h"

namespace tidewheel::games::zumi::weather {

class SequenceBuilder_LS : public WeatherSequenceBuilder {
public:
    Ref<Sequence> getIntroSequence(Clip* clip) override;
    // Empty for a level that the game does not have.
    static Ref<Sequence> getLevelRollOverSequence(Clip* clip, int level);
};

class WeatherLevelSelectionScreen : public shared::LevelSelectionScreen {
public:
    static constexpr double IDLE_GLOW_INTERVAL = 4000;

    using LevelSelectionScreen::LevelSelectionScreen;

    void init() override;
    void start() override;
    void stopAll() override;
    void sleep() override;
    void wakeup() override;
    void destroy() override;

protected:
    moxcommon::Decorators createDashboardDecorators() override;
    void onClickLevel(const shared::ClipEvent& event) override;
    void onVoiceDelayOver(const shared::ClipEvent& event) override;

private:
    void onIntroCue(const shared::SequenceEvent& event);
    void stopGlowing() { _glowTimer->stop(); }
    void glowButtons();
    void releasePlayer();

    Ref<SequenceBuilder_LS> _sequenceBuilder = make<SequenceBuilder_LS>();
    // Never seen: it only carries the timing of the voices.
    Ref<Clip> _host;
    Ref<shared::AnimatedClip> _friends;
    Ref<timer::ManagedTimer> _glowTimer = make<timer::ManagedTimer>(IDLE_GLOW_INTERVAL);
};

}  // namespace tidewheel::games::zumi::weather
