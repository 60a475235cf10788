/*
 * Judges a sticker by comparing its day with this one, and reports the verdict through events. A
 * match moves the sticker into the holder and ends the listening on both sides. A miss leaves the
 * listeners in place, so the day can be tried again.
 */
#include "weather/levels/level3/utils/DropTarget.h"

#include "framework/cubbyhub/SDKCursors.h"
#include "framework/shared/events/RetroEvent.h"
#include "framework/shared/sound/SoundPlayer.h"
#include "weather/levels/level3/SequenceBuilder_L3.h"

namespace tidewheel::games::zumi::weather {

using namespace shared;

namespace {

void playIfAny(const Ref<Sound>& effect) {
    if (effect)
        SoundPlayer::playSFX(effect, 1);
}

}  // namespace

void DropTarget::addDragItem(DragItem& sticker) {
    sticker.setTaped(true);
    // This is the holder's origin, as the sticker becomes its child in the next step.
    sticker.mc()->setPosition({});
    _mc->addChild(sticker.mc());
}

void DropTarget::addListeners() {
    _bg->addEventListener(DropItemEvent::DROP, this, &DropTarget::onDrop);
}

void DropTarget::onDrop(const DropItemEvent& event) {
    SoundPlayer::stopAllChannels();
    if (event.dragItem().day() != _day)
        return badAnswer();
    // A match ends this DROP here, while a miss has returned above and lets it bubble on.
    event.stopImmediatePropagation();
    goodAnswer(event.dragItem());
    _mc->dispatchEvent(RetroEvent(RetroEvent::GOOD, event.mouseEvent(), {.bubbles = true}));
}

void DropTarget::goodAnswer(DragItem& sticker) {
    playIfAny(SequenceBuilder_L3::getDropDragSFX());
    addDragItem(sticker);
    sticker.removeListeners();
    // The sticker sends a DROP of its own after this one, and a filled day must not judge it.
    _bg->removeEventListeners(this);
    dispatchEvent(Event(GOOD_ANSWER_EVENT));
}

void DropTarget::badAnswer() {
    playIfAny(SequenceBuilder_L3::getWrongDropDragSFX());
    cubbyhub::SDKCursors::setCursor(cubbyhub::SDKCursors::DEFAULT);
    dispatchEvent(Event(BAD_ANSWER_EVENT));
}

}  // namespace tidewheel::games::zumi::weather
