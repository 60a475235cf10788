/*
 * Shows a child's progress on the tablet in two steps: the board of games, whose details button
 * pushes a table for one game at a time. The table takes its games from the progression model and
 * asks it separately for the age group's figures, which arrive later through an event. Every such
 * event ends in displayFigures() and checkProfileBirthday(), the latter choosing whether the
 * birthday overlay covers the age group column.
 */
#include "family/moxui/parent/center/view/tablet/TrackingViews.h"

#include "appbase/moxcommon/manager/ITrackingManager.h"
#include "family/moxui/parent/center/CenterParts.h"
#include "family/moxui/parent/component/DateChooser.h"
#include "family/moxui/parent/model/ProfileModel.h"
#include "family/moxui/parent/model/ProgressionModel.h"

namespace tidewheel::moxui {
namespace {

using namespace toolkit;

// The state in which the overlay is included; checkProfileBirthday() sets it.
constexpr auto BIRTHDAY_MISSING = "birthdayMissing";

// The last column is as wide as the birthday overlay, which then hides no figure.
ui::Element<Group> tableRow(const ui::Element<Label>& title, const std::array<ui::Element<Label>, 3>& cells) {
    return ui::row({title.width(104), cells[0].width(88), cells[1].width(104), cells[2].fillWidth()}).fillHeight();
}

// figure(true, 75, "%") gives "75%"; when `exists` is false the value is ignored and the result is
// "- -".
QString figure(bool exists, int value, const char* unit = "") {
    return exists ? QString::number(value) + unit : TrackingDetailView::NOT_PLAYED_LABEL;
}

}  // namespace

TrackingOverviewView::TrackingOverviewView() : ProgressBoardView("guestRecommendedBtn") {
    setTitle("TrackingOverviewView");
    setStyleName("trackingOverviewBox");
    setDestructionPolicy(Policy::Keep);
}

void TrackingOverviewView::createChildren() {
    ProgressBoardView::createChildren();
    const auto games = createGames(72, [](const GameParts& game) {
        return ui::row({game.picture, game.title.width(184), game.bars.fillWidth()}).gap(16);
    });
    const auto details = ui::button(parentText("user_tracking_details")).as(_detailButton).name("btnDetailedProgress");
    setContent(ui::column({
        ui::row({ui::use(_progressTitle).fillWidth(),
                 details.style("secondary small").onClick(this, &TrackingOverviewView::onDetailedProgressClick)}),
        games.as(_games).fillHeight(),
    }));
}

// _games is here the component around all the rows, not the base's private array of the same name.
// For a guest the button is disabled as well as dimmed, since alpha alone would leave it
// clickable.
void TrackingOverviewView::enable(bool on) {
    _games->setAlpha(on ? 1 : DISABLED_ALPHA);
    _detailButton->setAlpha(_games->alpha());
    _detailButton->setEnabled(on);
}

void TrackingOverviewView::onDetailedProgressClick() {
    navigator()->pushView(viewOf<TrackingDetailView>());
    moxcommon::trackEvent(moxcommon::TrackingConst::CLICK_TRACKING_DETAIL);
}

TrackingDetailView::TrackingDetailView() {
    setTitle("TrackingDetailView");
    setStyleName("trackingDetailedProgression");
    setDestructionPolicy(Policy::Keep);
}

// Stores the new labels in `row` for displayFigures() to write into, and names them by column and
// ending, such as "attemptLevel2". The address comparison picks out the total row, so `row` must
// be the member itself and not a copy.
Ref<Component> TrackingDetailView::createRow(const QString& title, const QString& nameEnding, Row& row) {
    const auto cell = [&](const char* name, Ref<Label>& label) {
        return ui::label().as(label).name(name + nameEnding).style("centered");
    };
    return tableRow(ui::label(title).style("strong"),
                    {cell("attempt", row.attempts), cell("rate", row.rate), cell("ageGrp", row.ageGroup)})
        .style(&row == &_overall ? "tableRow tableTotal" : "tableRow");
}

void TrackingDetailView::createChildren() {
    SleepableView::createChildren();
    const auto heading = [](const char* key) { return ui::label(parentText(key)).style("fieldLabel centered"); };
    ui::Children rows{
        tableRow(ui::label(), {heading("user_tracking_detail_attempts"), heading("user_tracking_detail_rate"),
                               heading("user_tracking_detail_age_group")})
            .style("tableRow"),
        createRow(parentText("user_tracking_detail_overall"), "Overall", _overall),
    };
    int level = 0;
    for (Row& row : _levels) {
        const QString number = QString::number(++level);
        rows << createRow(parentText("user_tracking_detail_level", {level}), "Level" + number, row);
    }

    const auto games = ui::create<ButtonBar>().as(_buttonBar).name("buttonBar").style("gameSelector");
    // The items are the games' progressions themselves, so displayFigures() can read the figures
    // straight from the selected one.
    games->setLabelFunction(
        [](const Item& game) { return platformText(as<ElementProgression>(game)->elementTitle()); });
    setContent(ui::column({
        ui::row({ui::button().name("btnBack").style("back iconOnly").onClick(this, &TrackingDetailView::goBack),
                 games.on(Event::CHANGE, this, &TrackingDetailView::displayFigures)})
            .gap(16),
        ui::row({cachedImage(72).as(_picture).name("imgElement"), ui::column(rows).gap(0).fillWidth().fillHeight()})
            .gap(16)
            .fillHeight(),
    }));
    // Added to the view and not to its content, so that it lies over the table without taking room
    // in it.
    addElement(ui::create<TrackingBirthdayOverlay>()
                   .name("birthdayOverlay")
                   .right(0)
                   .bottom(22)
                   .includeIn(this, BIRTHDAY_MISSING));
}

void TrackingDetailView::init() {
    // Emptying the bar makes onFiguresChanged() load the games afresh and select the first.
    _buttonBar->setItems(Items());
    onFiguresChanged();
    const auto bus = MoxCommonContext::dispatcher();
    // Fetching a child's own figures drops those of the age group, just as a switch does.
    for (const char* type : {ProfileEvent::PROFILE_SWITCH, ProgressionEvent::DETAILED_PROGRESSION_CHANGED})
        bus->addEventListener(type, this, &TrackingDetailView::onProfileSwitch);
    bus->addEventListener(ProgressionEvent::PROFILES_CROSS_PROGRESSION_CHANGED, this,
                          &TrackingDetailView::onFiguresChanged);
    // Asked for after the listeners are in place, so the answer can't be missed.
    getProgressionModel()->getProfileCrossProgression();
}

void TrackingDetailView::destroy() {
    MoxCommonContext::dispatcher()->removeEventListeners(this);
}

void TrackingDetailView::onFiguresChanged() {
    // Filled only when empty, so figures that arrive later leave the chosen game selected.
    if (_buttonBar->items().isEmpty()) {
        _buttonBar->setItems(getProgressionModel()->elementList());
        _buttonBar->setSelectedIndex(0);
    }
    displayFigures();
    checkProfileBirthday();
}

void TrackingDetailView::onProfileSwitch() {
    // The model has just dropped the last child's figures, and a child without a birthday gets no new ones.
    onFiguresChanged();
    // The answer comes through onFiguresChanged(), which makes no request of its own, so the two
    // don't chase each other.
    getProgressionModel()->getProfileCrossProgression();
}

// Attempts are passed in because the game and the level name that method differently; the rest is
// read through the same names on both. An unplayed level shows "- -" for attempts and rate, while
// the age group's figure depends on its own test and may still appear.
void TrackingDetailView::displayFigures() {
    const auto display = [](const Row& row, const auto& figures, int attempts) {
        row.attempts->setText(figure(!figures.notPlayed(), attempts));
        row.rate->setText(figure(!figures.notPlayed(), figures.successRate(), "%"));
        row.ageGroup->setText(figure(figures.hasCrossProgression(), figures.averagePercentage(), "%"));
    };
    // Without a selected game the table keeps its former contents.
    const Ref<ElementProgression> game = as<ElementProgression>(_buttonBar->selectedItem());
    if (!game)
        return;
    _picture->setSource(game->elementIconUrl());
    display(_overall, *game, game->nbAttempts());
    int level = 0;
    for (const Row& row : _levels) {
        const LevelProgression& figures = *game->getLevelProgression(++level);
        display(row, figures, figures.nbAttemps());
    }
}

// A missing child counts as a missing birthday.
void TrackingDetailView::checkProfileBirthday() {
    const Ref<OlloProfile> child = getProfileModel()->currentProfile();
    setCurrentState(child && child->birthdayDate() ? "normal" : BIRTHDAY_MISSING);
}

}  // namespace tidewheel::moxui
