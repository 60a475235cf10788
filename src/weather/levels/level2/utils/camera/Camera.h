#pragma once

// The camera of the dress-up game: one lamp for each wrong item of the round, and the flash that ends the round.

#include "framework/shared/sleepable/IGameSleepable.h"
#include "stage/clip/Clip.h"

namespace tidewheel::games::zumi::weather {

class Camera : public virtual EventDispatcher, public virtual shared::IGameSleepable {
public:
    static constexpr auto APPEAR_DONE = "APPEAR_DONE";
    // The scene is covered.
    static constexpr auto FLASH_ON = "FLASH_ON";
    static constexpr auto FLASH_REMOVED = "FLASH_REMOVED";

    explicit Camera(Clip* clip);

    // Shows the first `count` buttons, switched off.
    void resetButtons(int count);
    // Buttons are numbered from 1.
    void highliteBtnAfterAnswer(int number);
    void appear();
    void flash();
    const std::vector<Ref<Clip>>& buttons() const { return _buttons; }

    bool isSleeping() const override { return _isSleeping; }
    void sleep() override;
    void wakeup() override;
    void destroy() override;

private:
    void playSegment(const char* label, void (Camera::*onEnd)());
    void onAppeared();
    void removeFlash();
    void onFlashRemoved();

    Ref<Clip> _clip;
    std::vector<Ref<Clip>> _buttons;
    bool _isSleeping = false;
};

}  // namespace tidewheel::games::zumi::weather
