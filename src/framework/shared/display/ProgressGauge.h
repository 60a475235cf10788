#pragma once

// The nine cells that show a child's way through a level, with a cursor over the group being played.

#include "appbase/timer/ManagedTimer.h"
#include "framework/shared/sleepable/IGameSleepable.h"
#include "stage/clip/Clip.h"
#include "stage/sound/Sound.h"

namespace tidewheel::games::shared {

class BasicProgressGauge : public virtual EventDispatcher, public virtual IGameSleepable {
public:
    static constexpr int FILL_WIDTH = 29;

    explicit BasicProgressGauge(Clip* clip) : _clip(clip) {}

    // These four show at the next updateGauge().
    void setCursorIndex(int group) { _cursorIndex = group; }
    // The cells of the groups below it are filled.
    void setFillIndex(int group) { _fillIndex = group; }
    // Draws coloured squares for these groups instead of playing the clip.
    void setFillIndexByStep(QList<int> groups) { _fillIndexByStep = std::move(groups); }
    void setIsFilled(bool filled) { _isFilled = filled; }
    void updateGauge();

    bool isSleeping() const override { return _isSleeping; }
    void sleep() override;
    void wakeup() override;
    void destroy() override;

protected:
    Ref<Clip> _clip;

private:
    void showFilled();
    void playFilling();
    void updateGaugeByStep();

    int _cursorIndex = 0;
    int _fillIndex = 0;
    std::optional<QList<int>> _fillIndexByStep;
    bool _isFilled = false;
    bool _isSleeping = false;
};

class AnimatedProgressGauge : public BasicProgressGauge {
public:
    static constexpr auto ZOOM_OVER = "ZOOM_OVER";
    static constexpr auto ZOOM_SOUND = "sounds/sfx/gauge_zoom.mp3";

    // Only the whole part of the factor counts.
    explicit AnimatedProgressGauge(Clip* clip, double zoomFactor = 2.2);

    // Places the zoomed gauge by its middle, not by its far corner.
    void setUseMiddleRegistrationFix(bool use) { _useMiddleFix = use; }
    // Flies to the middle, fills the new cell, holds for two seconds, goes back and sends ZOOM_OVER.
    void zoomGauge();
    void resetClip();

    void destroy() override;

private:
    void onZoomedIn();
    void zoomOut();
    void onZoomedOut();

    int _zoomAmount;
    QPointF _initialPosition;
    QPointF _initialScale;
    bool _useMiddleFix = false;
    bool _isZoomed = false;
    Ref<Sound> _zoomSound;
    Ref<timer::ManagedTimeoutTimer> _holdTimer;
};

}  // namespace tidewheel::games::shared
