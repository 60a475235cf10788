/*
 * Pairs each place of the model with a clip, shows the place's current item as a frame of it, and
 * turns taps into ANSWER_CLICK or ERROR_CLICK. A press colours the clip until the finger lifts.
 * The constructor only attaches listeners, so updateView must follow once the model's items are
 * set.
 */
#include "weather/levels/level2/utils/views/CharacterView.h"

#include "framework/cubbyhub/SDKUtils.h"
#include "framework/shared/display/HighLightManager.h"
#include "framework/shared/events/RetroEvent.h"
#include "stage/display/Stage.h"

namespace tidewheel::games::zumi::weather {

using shared::HighLightManager;
using shared::RetroEvent;

namespace {

void switchAccessoryFrame(Clip& partClip, const BodyPartAccessory& accessory) {
    partClip.gotoAndStop(accessory.keyFrame);
    // The hit zone is fetched after the frame change, as a frame may bring its own. It shapes the
    // area for taps without being seen or taking them itself.
    const Ref<Clip> hitZone = as<Clip>(partClip.getChildByName("hitZone"));
    partClip.setHitArea(hitZone);
    if (hitZone) {
        hitZone->setVisible(false);
        hitZone->setMouseEnabled(false);
    }
}

}  // namespace

CharacterView::CharacterView(Clip* clip, CharacterModel* model) : _clip(clip), _model(model) {
    for (const BodyPart& part : model->bodyParts()) {
        // A missing clip is reported and its place left out; the others still work.
        if (const Ref<Clip> partClip = as<Clip>(clip->getChildByName(part.instanceName())))
            listenTo(part.id(), partClip);
        else
            cubbyhub::SDKUtils::reportError("[CharacterView] no clip named " + part.instanceName());
    }
}

void CharacterView::listenTo(const QString& bodyPartId, Clip* partClip) {
    _parts[bodyPartId] = partClip;
    partClip->addEventListener(MouseEvent::MOUSE_DOWN, this, [this, partClip] { onDown(partClip); });
    partClip->addEventListener(MouseEvent::CLICK, this,
                               [this, bodyPartId](const MouseEvent& tap) { onPartClick(bodyPartId, tap); });
}

void CharacterView::updateView() {
    for (const auto& [bodyPartId, partClip] : _parts)
        switchAccessoryFrame(*partClip, _model->getBodyPart(bodyPartId)->accessoryValue());
}

void CharacterView::resetListeners() {
    for (const auto& [bodyPartId, partClip] : _parts)
        partClip->removeEventListeners(this);
    // Gives a clip that is still pressed its normal colour back.
    onSystemManagerMouseUp();
}

void CharacterView::onDown(Clip* partClip) {
    onSystemManagerMouseUp();  // A second finger must not leave the first one's place dark.
    _downPartClip = partClip;
    HighLightManager::setDownColor({partClip});
    // The stage hears the release even when the finger has slid off the part.
    if (Stage* stage = partClip->stage()) {
        stage->addEventListener(MouseEvent::MOUSE_UP, this, &CharacterView::onSystemManagerMouseUp, {.once = true});
    }
}

void CharacterView::onSystemManagerMouseUp() {
    // Moving the clip out empties the field, so a second call does nothing.
    if (const Ref<Clip> pressed = std::move(_downPartClip))
        HighLightManager::setNormalColor({pressed});
}

void CharacterView::onPartClick(const QString& bodyPartId, const MouseEvent& tap) {
    const BodyPart& part = *_model->getBodyPart(bodyPartId);
    if (part.state() != BodyPart::CLICKABLE_ITEM) {
        dispatchEvent(Event(ERROR_CLICK));
        return;
    }
    const Ref<Clip> partClip = _parts.at(bodyPartId);
    // The listeners go before any event is sent, so the place cannot be answered twice.
    partClip->removeEventListeners(this);
    switchAccessoryFrame(*partClip, part.answerValue());
    dispatchEvent(Event(ANSWER_CLICK));
    answeredClip(partClip)->dispatchEvent(RetroEvent(RetroEvent::GOOD, tap, {.bubbles = true, .cancelable = false}));
}

}  // namespace tidewheel::games::zumi::weather
