/*
 * Runs the reward celebration as a chain of loads, tweens and events. A play request loads the
 * picture, showReward() pops it up and sends the saucer over, and launchFunReward() offers it to
 * others. Unless somebody takes it, collectReward() shrinks it and sends the saucer home, and
 * closeAnimation() reports the end. `_reward`, `_parameters` and `_awaitedAssetId` belong to the
 * one animation in progress. Without a saucer the same chain runs on delayed calls.
 */
#include "framework/razover/ui/RewardKidsUiDecorator.h"

#include "framework/razover/reward/RewardAssetsConst.h"
#include "stage/display/Stage.h"

#include <algorithm>

namespace tidewheel::razover {
namespace {

using moxcommon::AssetDependentEvent;

constexpr double RESTING_SCALE = 0.3;
constexpr double FLYING_SCALE = 0.9;
constexpr double HOVER_HEIGHT = 200;
constexpr double GLOW_SIZE = 40;
// Where the saucer sits inside the glow copy, measured from the copy's top left corner.
constexpr QPointF GLOW_MARGIN(24, 12);

// From the first row that has a pixel to the last.
double visibleHeight(const BitmapData& pixels) {
    // With premultiplied alpha a fully transparent pixel is 0 whatever its colour was, which is
    // what the comparison in isBlank relies on.
    const QImage image = pixels.image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto isBlank = [&](int row) {
        const auto* first = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        return std::all_of(first, first + image.width(), [](QRgb pixel) { return pixel == 0; });
    };
    int top = 0;
    int bottom = image.height();
    while (top < bottom && isBlank(top))
        ++top;
    // In a wholly blank picture the first loop has already brought top to bottom, so the height
    // comes out as 0.
    while (top < bottom && isBlank(bottom - 1))
        --bottom;
    // Rows are pixels, and the density turns them into display units. With 200 rows, 30 blank
    // above, 50 blank below and a density of 2, the result is (150 - 30) / 2 = 60.
    return (bottom - top) / pixels.density();
}

}  // namespace

void RewardKidsUiDecorator::decorateView(View& view) {
    using Self = RewardKidsUiDecorator;
    listen(RazOverUiPlayRewardStepEvent::REWARD_PLAY_REQUESTED, this, &Self::onPlayRequested);
    listen(RazOverUiFunRewardStepEvent::REWARD_FUN_LAUNCH_REQUESTED, this, &Self::onFunRequest);
    // The close request shares its handler with the launch, so a reward that was taken over is
    // collected in the same way once it is given back.
    listen(RazOverUiFunRewardStepEvent::REWARD_FUN_CLOSE_REQUESTED, this, &Self::onFunRequest);

    _saucer = make<moxcommon::SpriteButton>(FLYING_SAUCER_BIG_URL, true);
    _saucer->setName("flyingSaucer");
    _saucer->setVisible(_isVisible);
    _saucer->addEventListener(AssetDependentEvent::LOAD_FINISHED, this, &Self::placeSaucer);
    view.addChild(_saucer);
}

void RewardKidsUiDecorator::dispose() {
    // Delayed calls are registered on this object, the flights on the saucer and the pop-up on the
    // reward, so each target has to be cleared or a callback could still arrive after disposal.
    Tween::killTweensOf(this);
    if (const auto saucer = std::exchange(_saucer, nullptr)) {
        Tween::killTweensOf(saucer);
        saucer->removeEventListeners(this);
        saucer->dispose();
    }
    if (const auto reward = std::exchange(_reward, nullptr))
        Tween::killTweensOf(reward);
    ViewDecorator::dispose();
}

void RewardKidsUiDecorator::setVisible(bool visible) {
    _isVisible = visible;
    if (_saucer)
        _saucer->setVisible(visible);
}

void RewardKidsUiDecorator::placeSaucer() {
    // Without a picture the saucer is given up altogether. The null member then sends the later
    // steps down their branches without a saucer.
    if (!_saucer->bitmap())
        return std::exchange(_saucer, nullptr)->removeFromParent();
    // Kept because the flight home and the glow copy both need this position.
    _rest = restingPosition();
    _saucer->setScale(RESTING_SCALE);
    _saucer->setPosition(_rest);
    _saucer->addEventListener(MouseEvent::CLICK, this, &RewardKidsUiDecorator::onSaucerClick);
}

QPointF RewardKidsUiDecorator::restingPosition() const {
    constexpr double SHIFT = 15;
    constexpr double RIGHT_EDGE = Stage::REFERENCE_SIZE.width();
    if (_positions)
        return {RIGHT_EDGE - (*_positions)[0] + SHIFT, (*_positions)[1]};
    const Stage* stage = _saucer->stage();
    // On a stage 1024 wide the saucer rests at x = 1024 - 142 + 15 = 897.
    return {(stage ? stage->stageWidth() - 142 : RIGHT_EDGE - 140) + SHIFT, 35};
}

void RewardKidsUiDecorator::onSaucerClick() {
    send(RazOverUiEvent(RazOverUiEvent::REWARD_FLYING_SAUCER_CLICKED));
}

void RewardKidsUiDecorator::onPlayRequested(const RazOverUiPlayRewardStepEvent& event) {
    // Another listener has claimed the request, so nothing is loaded or announced here.
    if (event.isDefaultPrevented())
        return;
    _parameters = event.parameters();
    const auto picture = RewardAssetsConst::rewardPicture(_parameters.gameId, _parameters.rewardNumber());
    _awaitedAssetId = picture->id();
    // Registered before the load begins, so that a load that finishes at once is noticed too. It
    // fires once, as each request adds it anew.
    view()->addEventListener(AssetDependentEvent::LOAD_FINISHED, this, &RewardKidsUiDecorator::onAssetsLoaded,
                             {.once = true});
    view()->loadOnDemandAssets({picture});
}

void RewardKidsUiDecorator::onAssetsLoaded(const AssetDependentEvent& event) {
    if (const auto picture = event.assetProvider()->getAssetBitmap(_awaitedAssetId))
        showReward(*picture);
    else
        closeAnimation();
}

void RewardKidsUiDecorator::showReward(Bitmap& picture) {
    const QSizeF stage = Stage::instance().stageSize();
    const double shift = _positions ? (*_positions)[2] : 0;

    // Centres the picture on the sprite's origin, so that it grows and shrinks around its middle.
    picture.setPosition({-picture.width() / 2, -picture.height() / 2});
    _reward = make<Sprite>();
    _reward->setName(_awaitedAssetId);
    _reward->addChild(&picture);
    _reward->setPosition({stage.width() / 2 + shift, stage.height() / 2});
    _reward->setScale(0);
    view()->addChild(_reward);
    Tween::to(_reward, 0.5s).scale(1).ease(Ease::OutBack);

    if (!_saucer) {
        // Equals the 0.5 s delay plus the 0.7 s flight, so the launch comes at the same moment as
        // with a saucer.
        Tween::delayedCall(this, 1.2s, &RewardKidsUiDecorator::launchFunReward);
        return;
    }
    // On a 4:3 stage, half the height is where the saucer's left edge must be for it to hover over the centre.
    const QPointF above(stage.height() / 2 + shift,
                        _reward->y() - visibleHeight(*picture.bitmapData()) / 2 - HOVER_HEIGHT);
    // No clicks during the flight; closeAnimation() enables it again. On a stage 768 high, with
    // 300 of the picture visible and no shift, the target is x = 384 and y = 384 - 150 - 200 = 34.
    _saucer->setEnabled(false);
    Tween::to(_saucer, 0.7s)
        .delay(0.5s)
        .scale(FLYING_SCALE)
        .position(above)
        .onComplete(this, &RewardKidsUiDecorator::launchFunReward);
}

void RewardKidsUiDecorator::launchFunReward() {
    // This decorator listens for the event itself, and collecting the reward is its default
    // action. A listener that wants to keep the reward must prevent the default before
    // onFunRequest() gets its turn.
    send(RazOverUiFunRewardStepEvent(RazOverUiFunRewardStepEvent::REWARD_FUN_LAUNCH_REQUESTED, _parameters, _reward,
                                     {.bubbles = false, .cancelable = true}));
}

void RewardKidsUiDecorator::onFunRequest(const Event& event) {
    if (!event.isDefaultPrevented())
        collectReward();
}

void RewardKidsUiDecorator::collectReward() {
    // Whoever took the reward over may have removed it from the overlay. Then there is nothing to
    // shrink, and the saucer flies home without waiting.
    const bool isShown = _reward && view()->contains(_reward);
    if (isShown)
        Tween::to(_reward, 0.5s).delay(1.5s).scale(0).y(_saucer ? _saucer->y() + 20 : _reward->y());
    // The shrinking takes 1.5 s of delay and 0.5 s of motion, so the saucer leaves when the reward
    // has vanished into it.
    const auto collected = isShown ? 2s : 0s;
    if (!_saucer) {
        Tween::delayedCall(this, collected, &RewardKidsUiDecorator::closeAnimation);
        return;
    }
    Tween::to(_saucer, 0.6s)
        .delay(collected)
        .scale(RESTING_SCALE)
        .position(_rest)
        .onComplete(this, &RewardKidsUiDecorator::closeAnimation);
}

void RewardKidsUiDecorator::closeAnimation() {
    if (const auto reward = std::exchange(_reward, nullptr))
        reward->removeFromParent();
    // A request can end before the saucer's own picture has arrived, and then there is nothing to
    // blink.
    if (_saucer && _saucer->bitmap()) {
        _saucer->setEnabled(true);
        if (_blinks)
            blink();
    }
    // Does not wait for the blinking, which goes on by delayed calls.
    send(RazOverUiEvent(RazOverUiEvent::REWARD_STEP_ANIMATION_FINISHED));
}

void RewardKidsUiDecorator::blink() {
    setHighlighted(true);
    // The glow goes on at once, off after 0.6 s, on after 1.2 s and off for good after 1.8 s,
    // which leaves the real saucer in place.
    for (const int step : {1, 2, 3})
        Tween::delayedCall(this, step * 0.6s, [this, step] { setHighlighted(step == 2); });
}

// The glow is too dear to keep as a live filter: a copy that has it drawn in stands in for the saucer.
void RewardKidsUiDecorator::setHighlighted(bool highlighted) {
    const auto overlay = view();
    if (!overlay)
        return;
    // Drawn at the first blink and reused for later ones.
    if (!_glowCopy)
        _glowCopy = createGlowCopy();
    overlay->removeChild(highlighted ? _saucer.get() : _glowCopy.get());
    overlay->addChild(highlighted ? _glowCopy.get() : _saucer.get());
}

Ref<Sprite> RewardKidsUiDecorator::createGlowCopy() const {
    const auto saucer = make<Bitmap>(_saucer->bitmap()->bitmapData());
    saucer->setFilters({GlowFilter{.color = 0xFFFFFF, .blurX = GLOW_SIZE, .blurY = GLOW_SIZE, .strength = 2}});
    saucer->setColorTransform({.greenOffset = 30, .blueOffset = 100});

    // Leaves room for the glow on both sides: bounds of 400 by 200 give 120 + 80 by 60 + 80, that
    // is 200 by 140.
    const QSizeF size = saucer->getBounds().size() * RESTING_SCALE + QSizeF(2 * GLOW_SIZE, 2 * GLOW_SIZE);
    const auto pixels = BitmapData::blank(size, saucer->bitmapData()->density());
    pixels->draw(*saucer, QTransform(RESTING_SCALE, 0, 0, RESTING_SCALE, GLOW_MARGIN.x(), GLOW_MARGIN.y()));

    const auto copy = make<Sprite>();
    copy->setName("flyingSaucerGlow");
    copy->addChild(make<Bitmap>(pixels));
    // Cancels the margin used in drawing. With the saucer resting at (897, 35) the copy goes to
    // (873, 23), and both saucers coincide.
    copy->setPosition(_rest - GLOW_MARGIN);
    return copy;
}

}  // namespace tidewheel::razover
