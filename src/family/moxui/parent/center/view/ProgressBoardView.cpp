/*
 * Fills a fixed set of game rows from the progression model and keeps them current while the view
 * is active. createGames() must run while the subclass creates its children, since the rest writes
 * into the labels, pictures and bars it stores. The first init() registers the listeners and draws
 * what the model already holds; a repeated one just refreshes until destroy() resets the flag.
 * Model and account events then come back through displayProgress() and
 * checkAuthenticatedStatus(), which hands the dimming to the subclass's enable().
 */
#include "family/moxui/parent/center/view/ProgressBoardView.h"

#include "family/moxui/parent/center/CenterParts.h"
#include "family/moxui/parent/model/AccountModel.h"
#include "family/moxui/parent/model/ProgressionModel.h"
#include "family/moxui/parent/navigation/ScreenName.h"
#include "family/moxui/parent/utils/UiGlobalUtils.h"
#include "sdk/context/SDKContext.h"
#include "sdk/context/model/SDKElementModel.h"

namespace tidewheel::moxui {

using namespace toolkit;

ProgressBoardView::ProgressBoardView(QString guestButtonStyle)
    : _progressTitle(ui::label(parentText("user_tracking_tab")).name("progressTitle").style("subheading")),
      _guestButtonStyle(std::move(guestButtonStyle)) {}

// Builds the parts and stores them in _games, while `arrange` decides how one game's parts sit
// together; what it returns becomes the row that can be hidden later. Names count from 1, taken
// from the children added so far: the second bar of the first game is "progressBar1_2".
ui::Element<Group> ProgressBoardView::createGames(double pictureSize,
                                                  const std::function<Ref<Component>(const GameParts&)>& arrange) {
    ui::Children rows;
    for (GameRow& game : _games) {
        const QString number = QString::number(rows.size() + 1);
        ui::Children bars;
        for (Ref<LevelProgressBar>& bar : game.bars) {
            const QString name = QString("progressBar%1_%2").arg(number).arg(bars.size() + 1);
            bars << ui::create<LevelProgressBar>().as(bar).name(name).fillWidth();
        }
        game.row = arrange({cachedImage(pictureSize).as(game.picture).name("imgElement" + number),
                            ui::label().as(game.title).name("lblElement" + number).style("strong"), ui::row(bars)});
        rows << ui::use(game.row).fillHeight();
    }
    return ui::column(rows);
}

void ProgressBoardView::init() {
    checkAuthenticatedStatus();
    // The exchange returns the old flag, so a second call without destroy() registers no listener
    // again. If calculateDetailedProgress() returns false the board is redrawn here; otherwise the
    // redraw is left to the DETAILED_PROGRESSION_CHANGED listener.
    if (std::exchange(_isSetUp, true)) {
        if (!getProgressionModel()->calculateDetailedProgress())
            displayProgress();
        return;
    }
    const auto bus = MoxCommonContext::dispatcher();
    bus->addEventListener(ProgressionEvent::DETAILED_PROGRESSION_CHANGED, this, &ProgressBoardView::displayProgress);
    bus->addEventListener(AccountEvent::ACCOUNT_AUTHENTICATED, this, &ProgressBoardView::onAccountAuthenticated);
    bus->addEventListener(UiNavigationEvent::POPUP_SHOWED, this, &ProgressBoardView::onPopupShowed);
    showGamesAndCaption();
    displayProgress();
    onFirstSetUp();
}

void ProgressBoardView::destroy() {
    // Lets the next init() register the listeners again, as they are all dropped here.
    _isSetUp = false;
    MoxCommonContext::dispatcher()->removeEventListeners(this);
}

void ProgressBoardView::checkAuthenticatedStatus() {
    const bool isGuest = getAccountModel()->isGuest();
    // The subclass changes components here, so its children must exist before this runs.
    enable(!isGuest);
    if (!isGuest) {
        // The field is emptied in the same step, so a later return to guest builds a new button.
        // While it is set, a repeated check for a guest adds no second one.
        removeElement(std::exchange(_guestButton, nullptr));
    } else if (!_guestButton) {
        _guestButton = UiGlobalUtils::createGuestButton();
        _guestButton->setLabel(parentText("user_tracking_guest_text"));
        addElement(ui::use(_guestButton).name("guestButton").style(_guestButtonStyle).center());
    }
}

// The caption names the skill category of every game on the board, each once.
void ProgressBoardView::showGamesAndCaption() {
    const auto& games = MoxCommonContext::sdkContext()->model()->element()->elementProgressions();
    // With two games the third row is hidden, with three or more it is shown.
    _games.back().row->setVisible(games.size() >= _games.size());
    QStringList categories;
    for (std::size_t index = 0; index < std::min(games.size(), _games.size()); ++index) {
        // A game without rounds has no category to give and is left out of the caption.
        if (const auto& rounds = games[index]->elementProgressionDefinition(); !rounds.empty())
            categories << platformText(rounds.front()->skillCategoryName());
    }
    // Categories A, B, A become A, B, and the text is given "A" and "B"; A, B, C give "A, B" and
    // "C". A single category stands alone, and with none the caption stays as it was.
    categories.removeDuplicates();
    if (categories.isEmpty())
        return;
    const QString last = categories.takeLast();
    const QString named =
        categories.isEmpty() ? last : parentText("user_tracking_progress_categories", {categories.join(", "), last});
    _progressTitle->setText(parentText("user_tracking_progress_title", {named}));
}

void ProgressBoardView::displayProgress() {
    int index = 0;
    for (const GameRow& game : _games) {
        // The model counts games from 1, hence the increment before the call. A game it does not
        // have leaves its row untouched.
        const Ref<ElementProgression> figures = getProgressionModel()->getElementProgressionFromIndex(++index);
        if (!figures)
            continue;
        game.title->setText(platformText(figures->elementTitle()));
        game.picture->setSource(figures->elementIconUrl());
        int level = 0;
        for (const Ref<LevelProgressBar>& bar : game.bars) {
            // Levels count from 1 as well. The result is dereferenced unchecked, so a game must
            // have a level for each of its three bars.
            const LevelProgression& levelFigures = *figures->getLevelProgression(++level);
            bar->setTitle(levelFigures.title());
            bar->animateProgressTo(levelFigures.progress());
        }
    }
}

void ProgressBoardView::onAccountAuthenticated() {
    checkAuthenticatedStatus();
    getProgressionModel()->calculateDetailedProgress();
    displayProgress();
}

void ProgressBoardView::onPopupShowed(const UiNavigationEvent& event) {
    // Other popups don't concern the board; for the centre itself the guest state and the figures
    // may have changed since it was last open.
    if (event.screenName() != ScreenName::PARENT_CENTER_SCREEN)
        return;
    checkAuthenticatedStatus();
    getProgressionModel()->calculateDetailedProgress();
}

}  // namespace tidewheel::moxui
