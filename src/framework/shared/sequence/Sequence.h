#pragma once

// Cue clips that play one after another, each until its "END". A SequencePlayer runs it, once.

#include "appbase/timer/ManagedTimer.h"
#include "framework/shared/sequence/CueHandlerClip.h"

#include <limits>

namespace tidewheel::games::shared {

// Also carries an item's extra cue, under the cue's name.
class SequenceEvent : public EventKind<SequenceEvent> {
public:
    static constexpr auto SEQUENCE_NEXT_SUBSEQUENCE = "sequenceNextSubsequence";
    static constexpr auto SEQUENCE_END = "sequenceEnd";

    explicit SequenceEvent(QString type, Ref<CueHandlerClip> item = {})
        : EventKind(std::move(type)), _item(std::move(item)) {}

    CueHandlerClip* cueHandlerClip() const { return _item; }

private:
    Ref<CueHandlerClip> _item;
};

class Sequence : public virtual EventDispatcher, public virtual IGameSleepable {
public:
    using Items = std::vector<Ref<CueHandlerClip>>;

    static constexpr auto SEQUENCE_END = SequenceEvent::SEQUENCE_END;

    explicit Sequence(Items items = {}) : _list(std::move(items)) {}

    // Each extra cue is sent on by the sequence the first time that the item's clip passes it.
    void add(Ref<CueHandlerClip> item, const QStringList& extraCues = {});
    const Items& list() const { return _list; }
    void setUseLipsynch(bool use);

    void execute();
    void pause();
    void resume();
    void stop() { pause(); }
    // Goes on `count` items after the one that would have come next.
    void skip(unsigned count = std::numeric_limits<unsigned>::max());

    bool isSleeping() const override { return _current && !_isPlaying; }
    void sleep() override { pause(); }
    void wakeup() override { resume(); }
    void destroy() override;

private:
    void startNext();
    void onItemEnd();
    void handOver();
    void cancelHandOver();
    void onExtraCue(const CueEvent& event);

    Items _list;
    Ref<CueHandlerClip> _current;
    std::size_t _nextIndex = 0;
    Ref<timer::ManagedTimeoutTimer> _handOver;
    bool _isBetweenItems = false;
    bool _isPlaying = false;
    bool _isDestroyed = false;
};

}  // namespace tidewheel::games::shared
