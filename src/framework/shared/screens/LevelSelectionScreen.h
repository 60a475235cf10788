#pragma once

// The base of a levelling game's first screen: three level buttons with their titles, and the game menu whose saucer
// opens the rewards. It sends GameEvent::LOAD_LEVEL and LOAD_REWARD_SCREEN, and is kept, and started again, for
// every return.
//
// A game's init() adds its artwork and calls createButtons(); its stopAll() silences what it plays.

#include "appbase/moxcommon/decorator/Decorator.h"
#include "appbase/moxcommon/manager/ITrackingManager.h"
#include "framework/cubbyhub/SDKLevellingData.h"
#include "framework/shared/display/ButtonClip.h"
#include "framework/shared/screens/Screen.h"
#include "framework/shared/sequence/SequencePlayer.h"

namespace tidewheel::razover {
class GameMenuDashboard;
}

namespace tidewheel::games::shared {

class LevelSelectionScreen : public Screen {
public:
    // The data of the three buttons.
    static constexpr auto LEVEL1 = "LEVEL1";
    static constexpr auto LEVEL2 = "LEVEL2";
    static constexpr auto LEVEL3 = "LEVEL3";

    explicit LevelSelectionScreen(Ref<moxcommon::ITrackingManager> trackingManager);

    GameAssets getMandatoryAssets() const override;
    GameAssets getOptionalAssets() const override;
    void init() override {}
    void start() override;
    void restart() override;
    void stopAll() override {}
    void destroy() override;

    bool accessedFromBackButton() const { return _accessedFromBackButton; }
    void setAccessedFromBackButton(bool wentBack) { _accessedFromBackButton = wentBack; }
    // Listens to the buttons of the levels that are open.
    void setLevelButtons();

    // The introduction is played at every visit.
    bool firstVisitTest() const { return true; }
    void updateFirstVisitData();

protected:
    void onConstructed() override;
    void onAddedToStage() override;
    virtual moxcommon::Decorators createDashboardDecorators();

    // `artwork` has the children "lvl1Btn", "lvl2Btn" and "lvl3Btn".
    void createButtons(Clip* artwork);
    Ref<LevelButtonClip> getLevelButton(const QString& data) const { return _btnClips.value(data); }
    void addButtonListeners(LevelButtonClip* button);
    void removeButtonListeners(LevelButtonClip* button);

    virtual void onClickLevel(const ClipEvent& event);
    virtual void onRolloverLevel(const ClipEvent&) {}
    virtual void onRolloutLevel(const ClipEvent&) {}
    // The moment to play the level's voice.
    virtual void onVoiceDelayOver(const ClipEvent&) {}

    // Centres each title's picture under its button, in `container` or else in the screen. A tap on a title asks for
    // its level at once.
    void showLevelsTitle(DisplayObjectContainer* container = nullptr, double dy = -20, double dx = 0);
    void addLevelTitle(const QString& assetId, LevelButtonClip* button, DisplayObjectContainer& container, double dy,
                       double dx, int index = -1);
    virtual void onLevelTitleClick(LevelButtonClip& button);

    Ref<LevelButtonClip> _lvl1Btn;
    Ref<LevelButtonClip> _lvl2Btn;
    Ref<LevelButtonClip> _lvl3Btn;
    Ref<cubbyhub::SDKLevellingData> _levellingData;
    Ref<SequencePlayer> _player;
    // From a request until the screen is next added to the stage.
    bool _disabled = false;

private:
    void onFlyingSaucerClick();
    void track(const QString& event);

    Ref<moxcommon::ITrackingManager> _trackingManager;
    Ref<razover::GameMenuDashboard> _dashboard;
    QMap<QString, Ref<LevelButtonClip>> _btnClips;
    bool _accessedFromBackButton = false;
};

}  // namespace tidewheel::games::shared
