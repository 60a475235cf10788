#pragma once

// The host of the reward dashboard: a character who blinks, answers a touch, and moves his mouth with a voice.

#include "appbase/component/sleep/SleepableDispatcher.h"
#include "appbase/component/sleep/SleepableSprite.h"
#include "appbase/timer/ManagedTimer.h"
#include "stage/clip/Clip.h"
#include "stage/sound/SoundChannel.h"

namespace tidewheel::razover {

class MoxHostEvent : public EventKind<MoxHostEvent> {
public:
    static constexpr auto HOST_CLICK = "hostClick";

    using EventKind::EventKind;
};

// Picks the mouth's frame by the loudness of a voice: the first for silence, the last for the loudest.
class HostLip : public component::SleepableDispatcher {
public:
    explicit HostLip(Ref<Clip> mouth) : _mouth(std::move(mouth)) {}

    const Ref<Clip>& mc() const { return _mouth; }
    // What the sum of the two peaks is divided by.
    double sensibility() const { return _sensibility; }
    void setSensibility(double sensibility) { _sensibility = sensibility; }

    // Follows the channel to its end; null closes the mouth.
    void lipsynch(Ref<SoundChannel> channel);
    void destroy();

private:
    void onFrame();

    Ref<Clip> _mouth;
    Ref<SoundChannel> _channel;
    double _sensibility = 1.25;
};

class MoxHost : public component::SleepableSprite {
public:
    // The clip has the children "zazzMouth" and "zazzEyes". Without one the host is empty and inert.
    explicit MoxHost(Ref<Clip> clip) : _clip(std::move(clip)) {}

    void lipsynch(Ref<SoundChannel> channel);
    // Starts the blinking.
    void start();
    void sleep() override;
    void wakeup() override;
    void destroy();

protected:
    void onConstructed() override;
    virtual void createLip();
    virtual void createEyes();
    virtual void onClick(const Event& event);

    Ref<Clip> _clip;
    Ref<Clip> _eyes;

private:
    void blink();
    void onEyesFrame();

    Ref<HostLip> _lip;
    Ref<timer::ManagedTimer> _blinkTimer;
};

}  // namespace tidewheel::razover
