/*
 * Every voice goes through playVoice(), which swaps it in by way of replace() and then announces
 * it; the ambiance uses replace() too, but loops and is not announced. start() picks the greeting,
 * and clicks on the host and the boxes bring the later voices. Both sounds follow the decorator
 * through sleep, wakeup and dispose.
 */
#include "framework/razover/reward/RewardAudioDecorator.h"

#include "framework/razover/host/MoxHost.h"
#include "framework/razover/reward/RewardAssetsConst.h"
#include "sdk/context/manager/cache/ISDKCacheManager.h"

namespace tidewheel::razover {
namespace {

using component::SleepableSound;
using Assets = RewardAssetsConst;

constexpr auto VOICE_PATH = "razover/locale/audio/reward/Ollo_GENERAL_flyingsaucer_%1.mp3";
// The second name fills %1 of VOICE_PATH, so REWARD_2 comes from
// Ollo_GENERAL_flyingsaucer_reward_2.mp3.
constexpr std::pair<const char*, const char*> VOICES[] = {
    {Assets::WELCOME_3, "welcome_3"},
    {Assets::REWARD_1, "reward"},
    {Assets::REWARD_2, "reward_2"},
    {Assets::REWARD_3, "reward_3"},
    {Assets::WELCOME_FIRSTHASGIFT, "welcome_1"},
    {Assets::WELCOME_FIRSTNOGIFT, "welcome_nogift"},
};

}  // namespace

void RewardAudioDecorator::addDependencies(moxcommon::IAssetDependent* view) {
    using moxcommon::AssetDependentItem;
    for (const auto& [id, name] : VOICES)
        view->addDependency(make<AssetDependentItem>(id, QString(VOICE_PATH).arg(name)));
    view->addDependency(make<AssetDependentItem>(Assets::AMBIANCE, "razover/audio/reward/Ollo_saucer_amb.mp3"));
}

void RewardAudioDecorator::decorateView(View&) {
    listen(MoxHostEvent::HOST_CLICK, this, &RewardAudioDecorator::onHostClick);
    listen(RewardBoxEvent::REWARD_CLICKED, this, &RewardAudioDecorator::onRewardBoxClick);
}

void RewardAudioDecorator::start() {
    if (_parameters->hasProfileVisited())
        greetAgain();
    else
        playVoice(hasUnlockedReward() ? Assets::WELCOME_FIRSTHASGIFT : Assets::WELCOME_FIRSTNOGIFT);
    playAmbiance(Assets::AMBIANCE);
}

void RewardAudioDecorator::greetAgain() {
    const auto store = _parameters->sdkContext()->cacheManager();
    const Value stored = store->get(SUBSEQUENT_VISIT_KEY);
    // A missing, non-numeric or fractional value, such as 2.5, starts the count at 0.
    const int visits = stored.isNumber() && stored.toNumber() == stored.toInt() ? stored.toInt() : 0;
    // Counts 0, 3, 6 and 9 give REWARD_3, WELCOME_3, REWARD_3 and WELCOME_3; 1, 2, 4 and 5 pass
    // without a voice.
    if (visits % NB_SUBSEQUENT_VISITS == 0)
        playVoice(visits % (2 * NB_SUBSEQUENT_VISITS) == 0 ? Assets::REWARD_3 : Assets::WELCOME_3);
    // Raised on silent visits too, or the count would stick at 1 and no later visit would be
    // greeted.
    store->set(SUBSEQUENT_VISIT_KEY, visits + 1.0);
}

bool RewardAudioDecorator::hasUnlockedReward() const {
    for (int game = 1; game <= _parameters->numberOfGames(); ++game) {
        for (const auto& reward : _parameters->achievementModel()->getRewards(_parameters->getGameElementId(game))) {
            // Entries can be null; one unlocked reward in any game is enough.
            if (reward && reward->unlocked())
                return true;
        }
    }
    return false;
}

void RewardAudioDecorator::onHostClick() {
    // The count goes up after it is read, so touches 1 and 3 give WELCOME_3, 2 and 4 REWARD_3.
    playVoice(_hostTouches++ % 2 == 0 ? Assets::WELCOME_3 : Assets::REWARD_3);
}

void RewardAudioDecorator::onRewardBoxClick(const RewardBoxEvent& event) {
    playVoice(event.item().unlocked ? Assets::REWARD_1 : Assets::REWARD_2);
}

void RewardAudioDecorator::playVoice(const QString& id) {
    if (!replace(_voice, id, SleepableSound::Repeat::Once))
        return;
    _voiceId = id;
    announceVoice();
}

void RewardAudioDecorator::playAmbiance(const QString& id) {
    replace(_ambiance, id, SleepableSound::Repeat::Loop);
}

bool RewardAudioDecorator::replace(Ref<SleepableSound>& playing, const QString& id, SleepableSound::Repeat repeat) {
    const auto assets = assetProvider();
    const auto sound = assets ? assets->getSound(id) : nullptr;
    // Checked before the old sound is touched, so that one plays on, and false keeps playVoice()
    // from announcing.
    if (!sound || !sound->isPlayable())
        return false;
    if (playing)
        playing->dispose();
    playing = make<SleepableSound>(sound, repeat);
    playing->play();
    return true;
}

void RewardAudioDecorator::announceVoice() {
    send(RewardSoundEvent(RewardSoundEvent::PLAY_VOICE, _voice->soundChannel(), _voiceId));
}

void RewardAudioDecorator::sleep() {
    if (isSleeping())
        return;
    ViewDecorator::sleep();
    for (const auto& sound : {_voice, _ambiance}) {
        if (sound)
            sound->sleep();
    }
}

void RewardAudioDecorator::wakeup() {
    if (!isSleeping())
        return;
    ViewDecorator::wakeup();
    if (_voice) {
        _voice->wakeup();
        // Announced again with the channel that the voice has after waking.
        announceVoice();
    }
    if (_ambiance)
        _ambiance->wakeup();
}

void RewardAudioDecorator::dispose() {
    // The fields are emptied before the sounds are disposed, so a second call finds none.
    for (const auto& sound : {std::exchange(_voice, nullptr), std::exchange(_ambiance, nullptr)}) {
        if (sound)
            sound->dispose();
    }
    _hostTouches = 0;
    ViewDecorator::dispose();
}

}  // namespace tidewheel::razover
