#pragma once

// The two views of the tablet's progress area: the board, and the table of one game's figures.

#include "family/moxui/parent/center/view/ProgressBoardView.h"
#include "family/moxui/parent/model/ElementProgression.h"
#include "toolkit/controls/ButtonBar.h"

namespace tidewheel::moxui {

class TrackingOverviewView : public ProgressBoardView {
public:
    TrackingOverviewView();

protected:
    void createChildren() override;
    void enable(bool on) override;

private:
    void onDetailedProgressClick();

    Ref<Component> _games;
    Ref<toolkit::Button> _detailButton;
};

// Attempts, success rate and the age group's success rate, for the whole game and for each level. Without a birthday
// there is no age group, and an overlay asks for it.
class TrackingDetailView : public SleepableView {
public:
    static constexpr auto NOT_PLAYED_LABEL = "- -";

    TrackingDetailView();

    void init() override;
    void destroy() override;

protected:
    void createChildren() override;
    void onActivate() override { init(); }
    void onDeactivate() override { destroy(); }

private:
    struct Row {
        Ref<toolkit::Label> attempts;
        Ref<toolkit::Label> rate;
        Ref<toolkit::Label> ageGroup;
    };

    Ref<Component> createRow(const QString& title, const QString& nameEnding, Row& row);
    void displayFigures();
    void checkProfileBirthday();
    void onFiguresChanged();
    void onProfileSwitch();

    Ref<toolkit::ButtonBar> _buttonBar;
    Ref<toolkit::Image> _picture;
    Row _overall;
    std::array<Row, ElementProgression::LEVEL_COUNT> _levels;
};

}  // namespace tidewheel::moxui
