/*
 * Arranges the board for the phone and ties the profile button's life to it. The profile button is
 * initialised from onFirstSetUp(), thus once per set-up, and released in destroy().
 */
#include "family/moxui/parent/center/view/phone/UserTrackingViewPhone.h"

#include "appbase/moxcommon/manager/ITrackingManager.h"
#include "family/moxui/parent/center/CenterParts.h"
#include "family/moxui/parent/component/MoxActionBar.h"
#include "family/moxui/parent/utils/ParentContext.h"

namespace tidewheel::moxui {

using namespace toolkit;

void UserTrackingViewPhone::createChildren() {
    ProgressBoardView::createChildren();
    const auto games = createGames(112, [](const GameParts& game) {
        return ui::row({game.picture, ui::column({game.title, game.bars.gap(8)}).gap(8).fillWidth()});
    });
    // Disabled until onFirstSetUp(), so the view can't be left before its first set-up has
    // finished.
    const auto back = backButton().as(_back).enabled(false).onClick(this, &UserTrackingViewPhone::goBack);
    addElement(make<MoxActionBar>(parentText("user_tracking_tab"), back));
    addElement(ui::use(_profileButton).name("profileButton").at(0, 100));
    addElement(ui::column({_progressTitle, games.fillHeight()}).as(_board).style("card").edges(24).left(208).top(124));
}

void UserTrackingViewPhone::init() {
    ProgressBoardView::init();
    // Sent on repeated calls of init() too, not just on the first.
    moxcommon::trackEvent(moxcommon::TrackingConst::PC_VIEW_TRACKING);
}

void UserTrackingViewPhone::destroy() {
    ProgressBoardView::destroy();
    _profileButton->destroy();
}

// Copies the board's alpha so that both dim alike; for a guest that is 0.1.
void UserTrackingViewPhone::enable(bool on) {
    _board->setAlpha(on ? 1 : DISABLED_ALPHA);
    _profileButton->setAlpha(_board->alpha());
}

void UserTrackingViewPhone::onFirstSetUp() {
    _profileButton->init();
    _back->setEnabled(true);
}

}  // namespace tidewheel::moxui
