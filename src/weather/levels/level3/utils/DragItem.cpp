/*
 * Carries a sticker from press to drop by swapping listeners in three stages. A press on the
 * sticker arms the stage, the first move or release after it begins the wait for a drop, and the
 * next release drops. A drag is thus press, move, release; a tap is press, release, and a second
 * tap puts the sticker down. The handlers of the DRAG and DROP events decide what becomes of it.
 */
#include "weather/levels/level3/utils/DragItem.h"

#include "framework/shared/loading/GameAssetsProxy.h"
#include "framework/shared/sound/SoundPlayer.h"
#include "stage/display/Stage.h"
#include "weather/levels/level3/utils/Vocabulary.h"

namespace tidewheel::games::zumi::weather {

using namespace shared;

namespace {

constexpr int VOICE_CHANNEL = 2;
constexpr double NEARLY_INVISIBLE = 0.01;

}  // namespace

DragItem::DragItem(QString day, QString activity, Ref<Clip> clip)
    : _day(std::move(day)), _activity(std::move(activity)), _mc(std::move(clip)) {
    _mc->setName("sticker_" + _day);
    _mc->gotoAndStop(_activity);
    _mc->child(GLOW)->setVisible(false);
    setTaped(false);
}

void DragItem::setTaped(bool taped) {
    if (Clip* tape = _mc->find("sheet.scotch"))
        tape->setVisible(taped);
}

void DragItem::addListeners() {
    _mc->addEventListener(MouseEvent::MOUSE_DOWN, this, &DragItem::onMouseDown);
}

void DragItem::removeListeners() {
    // Both are cleared because the press is heard on the sticker and the rest of a carry on the
    // stage.
    _mc->removeEventListeners(this);
    Stage::instance().removeEventListeners(this);
}

void DragItem::destroy() {
    // A second call finds no clip and does nothing.
    if (!_mc)
        return;
    removeListeners();
    _mc->stopDrag();
    _mc->stop();
    std::exchange(_mc, nullptr)->removeFromParent();
}

void DragItem::onMouseDown(const MouseEvent& press) {
    removeListeners();
    // Heard on the stage: a quick finger leaves the strip, where alone the sticker can be touched, in one move.
    Stage::instance().addEventListener(MouseEvent::MOUSE_MOVE, this, &DragItem::setupDragModeListeners);
    Stage::instance().addEventListener(MouseEvent::MOUSE_UP, this, &DragItem::setupDragModeListeners);

    // Silence comes first, or it would cut off the activity's own voice.
    SoundPlayer::stopAllChannels();
    SoundPlayer::playSFX(GameAssetsProxy::getAssetSound(Activity::activitySoundMapper().value(_activity)),
                         VOICE_CHANNEL);
    _mc->dispatchEvent(DropItemEvent(DropItemEvent::DRAG, press, this));
    showCarried(true);
    _mc->startDrag();
}

// A listener added during a dispatch misses that event, so the release of a mere tap does not drop the sticker.
void DragItem::setupDragModeListeners() {
    removeListeners();
    Stage::instance().addEventListener(MouseEvent::MOUSE_UP, this, &DragItem::onDraggingMouseUp);
}

void DragItem::onDraggingMouseUp(const MouseEvent& release) {
    // Held here because a handler of the first DROP may call destroy(), which empties _mc before
    // the second is sent.
    const Ref<Clip> sticker = _mc;
    const Ref<DisplayObject> beneath = sticker->dropTarget();
    removeListeners();
    // This has to precede the DROP events: a day that accepts the sticker takes these listeners
    // off again, while a refused sticker keeps them and can be picked up once more.
    addListeners();
    sticker->stopDrag();
    showCarried(false);
    if (beneath)
        beneath->dispatchEvent(DropItemEvent(DropItemEvent::DROP, release, this));
    sticker->dispatchEvent(DropItemEvent(DropItemEvent::DROP, release, this));
}

void DragItem::showCarried(bool carried) {
    _mc->child(GLOW)->setVisible(carried);
    if (!_clone)
        return;
    _mc->setAlpha(carried ? NEARLY_INVISIBLE : 1);
    _clone->setAlpha(carried ? 1 : 0);
    // The copy follows the sticker's frame, so both show the same activity.
    _clone->gotoAndStop(_mc->currentFrame());
    _clone->child(GLOW)->setVisible(true);
}

}  // namespace tidewheel::games::zumi::weather
