#pragma once

// Puts a small flying saucer in a corner of the kids' overlay, and celebrates a reward: its picture pops up, the
// saucer fetches it, flies home and blinks. A missing picture is skipped; the end is announced all the same.

#include "appbase/moxcommon/asset/SpriteButton.h"
#include "framework/razover/ViewDecorator.h"
#include "framework/razover/ui/RazOverUiEvents.h"

#include <array>

namespace tidewheel::razover {

class RewardKidsUiDecorator : public ViewDecorator {
public:
    // How far left of the right edge the saucer rests; its y; how far right of the centre the reward shows.
    using Positions = std::array<double, 3>;

    static constexpr auto FLYING_SAUCER_BIG_URL = "razover/kidsui/reward/flying-saucer-big.png";

    // With `highlight` the saucer blinks after each animation.
    explicit RewardKidsUiDecorator(std::optional<Positions> positions = {}, bool highlight = false)
        : _positions(positions), _blinks(highlight) {}

    void start() override { setVisible(true); }
    void dispose() override;
    // Of the saucer, also when its picture is still to come.
    void setVisible(bool visible);

protected:
    void decorateView(View& view) override;

private:
    void placeSaucer();
    QPointF restingPosition() const;
    void onSaucerClick();

    void onPlayRequested(const RazOverUiPlayRewardStepEvent& event);
    void onAssetsLoaded(const moxcommon::AssetDependentEvent& event);
    void showReward(Bitmap& picture);
    void launchFunReward();
    void onFunRequest(const Event& event);
    void collectReward();
    void closeAnimation();

    void blink();
    void setHighlighted(bool highlighted);
    Ref<Sprite> createGlowCopy() const;

    std::optional<Positions> _positions;
    bool _blinks;
    bool _isVisible = false;
    Ref<moxcommon::SpriteButton> _saucer;
    QPointF _rest;
    Ref<Sprite> _glowCopy;
    RazOverUiStepAnimationParameters _parameters;
    QString _awaitedAssetId;
    Ref<Sprite> _reward;
};

}  // namespace tidewheel::razover
