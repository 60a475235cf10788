/*
 * Plays a list of cue clips by passing control round a ring: startNext() announces and starts an
 * item, its END brings onItemEnd(), and a short timer leads back to startNext(), until the list is
 * used up and SEQUENCE_END goes out. _isBetweenItems tells pause() and resume() whether to act on
 * that timer or on the current clip, which stays in _current during the gap.
 */
#include "framework/shared/sequence/Sequence.h"

#include "framework/shared/sequence/SpeakingClip.h"

namespace tidewheel::games::shared {

void Sequence::add(Ref<CueHandlerClip> item, const QStringList& extraCues) {
    for (const QString& cue : extraCues) {
        if (cue.isEmpty())
            continue;
        item->addCue(cue);
        item->addEventListener(cue, this, &Sequence::onExtraCue, {.once = true});
    }
    _list.push_back(std::move(item));
}

void Sequence::setUseLipsynch(bool use) {
    for (const Ref<CueHandlerClip>& item : _list) {
        if (const auto speaking = as<SpeakingClip>(item))
            speaking->setUseLipsynch(use);
    }
}

void Sequence::execute() {
    _nextIndex = 0;
    _isPlaying = true;
    startNext();
}

void Sequence::startNext() {
    // A listener may drop the last outside reference during the events below; this one keeps the
    // object alive until the method returns.
    const Ref<Sequence> self = this;
    cancelHandOver();
    _isBetweenItems = false;
    if (_isDestroyed)
        return;
    if (_nextIndex >= _list.size()) {
        dispatchEvent(SequenceEvent(SEQUENCE_END, _current));
        return;
    }

    const Ref<CueHandlerClip> item = _current = _list[_nextIndex++];
    dispatchEvent(SequenceEvent(SequenceEvent::SEQUENCE_NEXT_SUBSEQUENCE, item));
    // A listener of the event just sent may have destroyed the sequence, and the item must then
    // not start.
    if (_isDestroyed)
        return;
    item->addEventListener(CueEvent::END, this, &Sequence::onItemEnd);
    _isPlaying = true;
    // When canStart() is false, no END is waited for: onItemEnd() is called directly, so such an
    // item cannot hold up the rest.
    const bool willEnd = item->canStart();
    item->execute();
    if (!willEnd)
        onItemEnd();
}

void Sequence::onItemEnd() {
    _current->removeListeners();
    _current->removeEventListener(CueEvent::END, this, &Sequence::onItemEnd);
    _isBetweenItems = true;
    handOver();
}

// The next item never starts inside the last one's frame event.
void Sequence::handOver() {
    cancelHandOver();
    _handOver = timer::setManagedTimeout(weakly(this, &Sequence::startNext), 1);
}

void Sequence::cancelHandOver() {
    if (const auto pending = std::move(_handOver))
        pending->clearTimeout();
}

void Sequence::onExtraCue(const CueEvent& event) {
    event.stopImmediatePropagation();
    dispatchEvent(SequenceEvent(event.type(), as<CueHandlerClip>(event.target())));
}

void Sequence::pause() {
    if (!_current)
        return;
    _isPlaying = false;
    if (_isBetweenItems)
        cancelHandOver();
    else
        _current->pause();
}

void Sequence::resume() {
    if (!_current)
        return;
    _isPlaying = true;
    if (_isBetweenItems)
        handOver();
    else
        _current->resume();
}

void Sequence::skip(unsigned count) {
    if (!_isPlaying)
        return;
    pause();
    // With item 0 playing, _nextIndex is 1, so skip(1) makes it 2 and passes over item 1. The
    // default count is cut to the list's size, which makes startNext() send SEQUENCE_END at once.
    _nextIndex = std::min(_nextIndex + count, _list.size());
    startNext();
}

void Sequence::destroy() {
    _isDestroyed = true;
    _isPlaying = false;
    cancelHandOver();
    // The other items share its clip, which by now may be playing something else: they are only dropped.
    if (const Ref<CueHandlerClip> current = std::move(_current)) {
        current->removeEventListeners(this);
        current->stop();
        current->destroy();
    }
    _list.clear();
}

}  // namespace tidewheel::games::shared
