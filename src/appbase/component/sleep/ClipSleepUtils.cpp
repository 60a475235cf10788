/*
 * Stops clips and later restarts the ones it stopped. One shared Dormitory remembers them by weak
 * reference and serves as the target of the blocking listener, so sleepClip() and wakeClip() must
 * go through the same instance.
 */
#include "appbase/component/sleep/ClipSleepUtils.h"

namespace tidewheel::component {

namespace {

constexpr ListenOptions BEFORE_ALL{.priority = 5000};

// Knows which clips were stopped by sleep, and owns the listener that silences them.
class Dormitory : public Object {
public:
    static Dormitory* instance() {
        static Immortal<Ref<Dormitory>> dormitory(make<Dormitory>());
        return *dormitory;
    }

    void add(Clip* clip) {
        // Taking the clip out first keeps it listed once, however often it is put to sleep.
        remove(clip);
        std::erase_if(_clips, [](const auto& listed) { return listed.expired(); });
        _clips.emplace_back(clip);
    }

    // Whether it was there.
    bool remove(const Clip* clip) {
        return std::erase_if(_clips, [&](const auto& listed) { return listed.refersTo(clip); }) > 0;
    }

    void blockFrame(const Event& event) {
        event.preventDefault();
        event.stopImmediatePropagation();
    }

private:
    std::vector<Weak<Clip>> _clips;
};

}  // namespace

void ClipSleepUtils::sleepClip(Clip* clip, ClipSleepOptions options) {
    if (!clip)
        return;
    if (options.recursive) {
        for (const auto& child : clip->children())
            sleepClip(as<Clip>(child), options);
    }
    if (options.force || clip->isPlaying()) {
        clip->stop();
        Dormitory::instance()->add(clip);
    }
    // The high priority runs the blocker before listeners of lower priority, and stopping
    // immediate propagation then keeps the event from them. A clip without such a listener at this
    // moment gets no blocker.
    if (clip->hasEventListener(Event::ENTER_FRAME))
        clip->addEventListener(Event::ENTER_FRAME, Dormitory::instance(), &Dormitory::blockFrame, BEFORE_ALL);
}

void ClipSleepUtils::wakeClip(Clip* clip, ClipSleepOptions options) {
    if (!clip)
        return;
    if (options.recursive) {
        for (const auto& child : clip->children())
            wakeClip(as<Clip>(child), options);
    }
    // remove() stands first because force would otherwise short-circuit it and leave a woken clip
    // on the list.
    if (Dormitory::instance()->remove(clip) || options.force)
        clip->play();
    clip->removeEventListener(Event::ENTER_FRAME, Dormitory::instance(), &Dormitory::blockFrame);
}

}  // namespace tidewheel::component
