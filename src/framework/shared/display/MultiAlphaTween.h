#pragma once

// Fades several display objects in or out together, starting at once.

#include "framework/shared/sleepable/IGameSleepable.h"
#include "stage/display/DisplayObject.h"
#include "stage/tween/Tween.h"

namespace tidewheel::games::shared {

class MultiAlphaTween : public virtual EventDispatcher, public virtual IGameSleepable {
public:
    using Objects = std::vector<Ref<DisplayObject>>;

    static constexpr auto TWEEN_DONE = "TWEEN_DONE";

    // A fade-in starts from nothing, a fade-out from where each object is.
    enum Mode { FADE_IN, FADE_OUT };

    MultiAlphaTween(Objects objects, int milliseconds, Mode mode = FADE_IN, std::function<void()> callback = {});

    const Objects& clips() const { return _objects; }
    DisplayObject* firtsClip() const { return _objects.empty() ? nullptr : _objects.front().get(); }

    bool isSleeping() const override { return _isSleeping; }
    void sleep() override;
    void wakeup() override;
    void destroy() override;

private:
    void onComplete();

    Objects _objects;
    std::vector<Ref<Tween>> _tweens;
    std::function<void()> _callback;
    bool _isSleeping = false;
};

}  // namespace tidewheel::games::shared
