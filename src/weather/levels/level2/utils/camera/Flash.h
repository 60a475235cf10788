#pragma once

// The viewfinder that closes in on the children before the camera takes their picture.

#include "framework/shared/sleepable/IGameSleepable.h"
#include "stage/clip/Clip.h"

namespace tidewheel::games::zumi::weather {

class Flash : public virtual EventDispatcher, public virtual shared::IGameSleepable {
public:
    static constexpr auto APPEAR_DONE = "APPEAR_DONE";
    static constexpr auto DISAPEAR_DONE = "DISAPEAR_DONE";

    explicit Flash(Clip* clip) : _clip(clip) {}

    // Goes back to its empty first frame once it has reported.
    void appear();
    void disappear();

    bool isSleeping() const override { return _isSleeping; }
    void sleep() override;
    void wakeup() override;
    void destroy() override;

private:
    void playSegment(const char* label, void (Flash::*onEnd)());
    void onAppeared();
    void onDisappeared();

    Ref<Clip> _clip;
    bool _isMoving = false;
    bool _isSleeping = false;
};

}  // namespace tidewheel::games::zumi::weather
