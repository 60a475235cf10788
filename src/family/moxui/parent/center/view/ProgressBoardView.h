#pragma once

// The progress board: for each game its picture, its title and a bar for each level. A guest sees it dimmed, under a
// button that leads to the registration. The tablet's overview and the phone's tracking view lay it out.

#include "family/moxui/parent/center/view/SleepableView.h"
#include "family/moxui/parent/component/ProgressBars.h"
#include "family/moxui/parent/event/ParentEvents.h"
#include "toolkit/Ui.h"

namespace tidewheel::moxui {

class ProgressBoardView : public SleepableView {
public:
    void init() override;
    void destroy() override;

protected:
    explicit ProgressBoardView(QString guestButtonStyle);

    void onActivate() override { init(); }
    void onDeactivate() override { destroy(); }

    // The parts of one game, for a subclass to arrange.
    struct GameParts {
        toolkit::ui::Element<toolkit::Image> picture;
        toolkit::ui::Element<toolkit::Label> title;
        toolkit::ui::Element<toolkit::Group> bars;
    };
    toolkit::ui::Element<toolkit::Group> createGames(double pictureSize,
                                                     const std::function<Ref<Component>(const GameParts&)>& arrange);
    // Dims, or restores, whatever a guest cannot use.
    virtual void enable(bool on) = 0;
    virtual void onFirstSetUp() {}

    const Ref<toolkit::Label> _progressTitle;

private:
    struct GameRow {
        Ref<Component> row;
        Ref<toolkit::Image> picture;
        Ref<toolkit::Label> title;
        std::array<Ref<LevelProgressBar>, 3> bars;
    };

    void checkAuthenticatedStatus();
    void showGamesAndCaption();
    void displayProgress();
    void onAccountAuthenticated();
    void onPopupShowed(const UiNavigationEvent& event);

    QString _guestButtonStyle;
    std::array<GameRow, 3> _games;
    Ref<toolkit::Button> _guestButton;
    bool _isSetUp = false;
};

}  // namespace tidewheel::moxui
