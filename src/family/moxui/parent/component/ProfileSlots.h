#pragma once

// The account's four profile slots in a row. A tap makes a child current, an empty slot opens profile creation, and a
// progress button opens the parents' centre. The tablet's callout and the phone's sheet both build on it.

#include "family/moxui/parent/component/ProfileImage.h"
#include "family/moxui/parent/event/ParentEvents.h"

namespace tidewheel::moxui {

class ProfileModel;

class ProfileSlots : public toolkit::Component {
public:
    static constexpr double HORIZONTAL_GAP = 30;

    ProfileSlots(double width, ProgressButton progressButton);

    // Has the slots filled from the model again at the next property pass.
    void setProfilesChanged(bool changed);
    // Counts only before the slots are built.
    void setShowProgressBtn(ProgressButton progressButton) { _progressButton = progressButton; }
    // Lets go of the model; the slots are not used afterwards.
    void destroy();

protected:
    void createChildren() override;
    void commitProperties() override;
    void layOut(QSizeF size) override;

    // How much of the row one slot takes, without the gap.
    virtual double slotWidth(const ProfileBox& box) const { return box.width(); }

private:
    void select(ProfileBox* box);
    void onProfileSelected(const ProfileEvent& event);

    ProgressButton _progressButton;
    Ref<ProfileModel> _profileModel;
    QList<Ref<ProfileBox>> _boxes;
    Ref<ProfileBox> _selectedBox;
    bool _profilesChanged = true;
};

// As wide as the screen. Its boxes are scaled, and reach lower than its own height: 275 units, or 365 with buttons.
class ProfilesGroupPhone : public ProfileSlots {
public:
    explicit ProfilesGroupPhone(ProgressButton progressButton = ProgressButton::Hidden)
        : ProfileSlots(1024, progressButton) {}

protected:
    double slotWidth(const ProfileBox& box) const override { return box.width() * box.defaultScale(); }
};

}  // namespace tidewheel::moxui
