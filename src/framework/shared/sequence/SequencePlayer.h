#pragma once

// Where a screen runs its sequences: one at a time, under the input shield if asked, with the speaker's idle
// animation in between.

#include "framework/shared/sequence/Sequence.h"

namespace tidewheel::inline runtime {
class DisplayObjectContainer;
}

namespace tidewheel::games::shared {

class SequencePlayerEvent : public EventKind<SequencePlayerEvent> {
public:
    static constexpr auto SEQUENCE_PLAYER_START = "sequencePlayerStart";
    static constexpr auto SEQUENCE_PLAYER_END = "sequencePlayerEnd";

    SequencePlayerEvent(QString type, Ref<Sequence> sequence)
        : EventKind(std::move(type)), _sequence(std::move(sequence)) {}

    Sequence* sequence() const { return _sequence; }

private:
    Ref<Sequence> _sequence;
};

struct PlayOptions {
    bool useShield = true;
    bool skippable = false;  // by a tap on the shield
    bool stopIdle = true;
};

class SequencePlayer : public virtual EventDispatcher, public virtual IGameSleepable {
public:
    // Makes the screen the shield's container.
    explicit SequencePlayer(DisplayObjectContainer* screen = nullptr);

    // The callback (wrap it in weakly()) runs when the sequence ends or is skipped, and at once when there is no
    // sequence. It does not run when another sequence takes this one's place.
    void execute(Ref<Sequence> sequence, std::function<void()> callback = {}, PlayOptions options = {});
    // Only pauses the sequence: the shield stays as it is.
    void stop();
    Sequence* playingSequence() const { return _sequence; }

    void setIdleAnimation(Clip* clip, const QString& label = "idle");
    void setIdleAnimation(Ref<CueHandlerClip> animation);
    void executeIdleAnimation();
    void cancelIdleAnimation();
    void setResumeIdleAfterSeq(bool resume) { _resumeIdleAfterSeq = resume; }
    void setAutoDestroy(bool autoDestroy) { _autoDestroy = autoDestroy; }

    // Blocks playback until 600 ms after the sequence has ended, or until it is skipped. Touches that would say a
    // voice again ask playBackBlocked() first; what the screen executes meanwhile is played all the same.
    void disableRollOverOnSequenceEnd() { _playBackBlocked = true; }
    bool playBackBlocked() const { return _playBackBlocked; }

    bool isSleeping() const override { return _isSleeping; }
    void sleep() override;
    void wakeup() override;
    // The player can be used again afterwards.
    void destroy() override;

private:
    void onSequenceEnd(const SequenceEvent& event);
    void onShieldClicked();
    void lowerShield();
    void releaseSequence();
    void restartIdleAnimation();
    void replayIdleAnimation();
    void unblock();

    Ref<Sequence> _sequence;
    std::function<void()> _callback;
    PlayOptions _options{.useShield = false};
    Ref<CueHandlerClip> _idleAnimation;
    Ref<timer::ManagedTimeoutTimer> _blockTimer;
    bool _resumeIdleAfterSeq = true;
    bool _autoDestroy = true;
    bool _playBackBlocked = false;
    bool _isSleeping = false;
};

}  // namespace tidewheel::games::shared
