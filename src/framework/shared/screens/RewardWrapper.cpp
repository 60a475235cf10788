/*
 * Plays a level's reward clip and reports the end after taking itself apart. While there is a
 * speech the clip's own end is ignored, and the end of the speech decides.
 */
#include "framework/shared/screens/RewardWrapper.h"

#include "core/core/Error.h"
#include "framework/shared/loading/GameAssetsProxy.h"

namespace tidewheel::games::shared {

RewardWrapper::RewardWrapper(int levelId) : _clip(GameAssetsProxy::getAssetMC(QString("level%1Reward").arg(levelId))) {
    if (!_clip)
        throw Error(QString("The reward clip of level %1 is not loaded").arg(levelId));
    addChild(_clip);
    _clip->addEventListener(CueEvent::END, this, [this] {
        if (!_speech)
            finish();
    });
}

void RewardWrapper::setAnimManager(Ref<AbstractSequenceBuilder> builder) {
    _builder = std::move(builder);
    // The local reference keeps the sequence alive through execute(): should it end at once,
    // finish() clears _speech during the call.
    const auto speech = _speech = _builder->getRewardSequence(_clip);
    speech->addEventListener(SequenceEvent::SEQUENCE_END, this, &RewardWrapper::finish);
    speech->execute();
}

void RewardWrapper::start() {
    if (_clip)
        _clip->play();
}

void RewardWrapper::sleep() {
    if (_speech)
        _speech->pause();
    if (_clip)
        _clip->stop();
}

void RewardWrapper::wakeup() {
    if (_speech)
        _speech->resume();
    start();
}

void RewardWrapper::destroy() {
    if (const auto speech = std::exchange(_speech, nullptr))
        speech->destroy();
    if (const auto clip = std::exchange(_clip, nullptr)) {
        clip->removeEventListeners(this);
        clip->stop();
        clip->removeFromParent();
    }
}

void RewardWrapper::finish() {
    // Comes before the event, so a listener finds the clip already off the display list.
    destroy();
    dispatchEvent(Event(REWARD_END));
}

}  // namespace tidewheel::games::shared
