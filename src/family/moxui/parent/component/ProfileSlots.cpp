/*
 * Shows the family's profiles in a row of boxes and keeps one of them selected. The boxes are made
 * once and are refilled from the model in commitProperties(), after setProfilesChanged() has asked
 * for it. A tap on a child selects its box and switches the model's profile, while the other box
 * events open a popup. After destroy() there is no model, and both paths do nothing.
 */
#include "family/moxui/parent/component/ProfileSlots.h"

#include "family/moxui/MoxUi.h"
#include "family/moxui/parent/model/ProfileModel.h"
#include "family/moxui/parent/navigation/ScreenName.h"
#include "toolkit/Ui.h"

namespace tidewheel::moxui {
namespace {

constexpr double LEFT_MARGIN = 15;

auto opens(const char* screenName) {
    // The lambda keeps the pointer and not a copy of the text, so the name must outlive the
    // listeners.
    return [screenName] { moxUi().showPopup(screenName); };
}

}  // namespace

ProfileSlots::ProfileSlots(double width, ProgressButton progressButton)
    : _progressButton(progressButton), _profileModel(getProfileModel()) {
    // Boxes with a progress button get 45 more units of height.
    setSize(width, progressButton == ProgressButton::Shown ? 235 : 190);
}

void ProfileSlots::setProfilesChanged(bool changed) {
    // Passing false before the next commit withdraws a pending refresh.
    _profilesChanged = changed;
    invalidateProperties();
}

void ProfileSlots::destroy() {
    _profileModel.reset();
    _selectedBox.reset();
}

void ProfileSlots::createChildren() {
    Component::createChildren();
    // Slots count from 1, as do the model's indexes, while the list of boxes counts from 0; hence
    // the index + 1 in commitProperties().
    for (int slot = 1; slot <= ProfileModel::MAX_NB_PROFILES; ++slot) {
        _boxes << toolkit::ui::create<ProfileBox>(_progressButton)
                      .name(QString("profile%1").arg(slot))
                      .on(ProfileEvent::PROFILE_SELECTED, this, &ProfileSlots::onProfileSelected)
                      .on(ProfileEvent::PROFILE_ADD_NEW, this, opens(ScreenName::PROFILE_SCREEN))
                      .on(ProfileEvent::PROFILE_CHECK_PROGRESS, this, opens(ScreenName::PARENT_CENTER_SCREEN));
        addChild(_boxes.last());
    }
}

void ProfileSlots::commitProperties() {
    Component::commitProperties();
    // The flag is cleared even when there is no model, because the exchange is evaluated first.
    if (!std::exchange(_profilesChanged, false) || !_profileModel)
        return;
    for (int index = 0; index < _boxes.size(); ++index) {
        _boxes[index]->setProfile(_profileModel->getProfileByIndex(index + 1));
        if (_boxes[index]->profile() == _profileModel->currentProfile())
            select(_boxes[index]);
    }
}

void ProfileSlots::layOut(QSizeF) {
    // The first box sets the pitch for the row, so createChildren() must have filled the list.
    // With slots 100 wide and a gap of 10, the third box would lie at 15 + 2 * 110 = 235.
    const double pitch = slotWidth(*_boxes.first()) + HORIZONTAL_GAP;
    for (int index = 0; index < _boxes.size(); ++index)
        _boxes[index]->place(QPointF(LEFT_MARGIN + index * pitch, 0));
}

void ProfileSlots::select(ProfileBox* box) {
    if (_selectedBox == box)
        return;
    // Only the box remembered here is deselected, so selection has to go through this method for
    // just one box to look chosen. The box must not be null.
    if (const Ref<ProfileBox> former = std::exchange(_selectedBox, box))
        former->setSelected(false);
    box->setSelected(true);
}

void ProfileSlots::onProfileSelected(const ProfileEvent& event) {
    if (!_profileModel)
        return;
    // The tapped box is marked before the model switches, so a refresh that finds the same box
    // current changes nothing.
    select(as<ProfileBox>(event.target()));
    _profileModel->switchProfile(event.profile());
}

}  // namespace tidewheel::moxui
