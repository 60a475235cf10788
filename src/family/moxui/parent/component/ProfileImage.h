#pragma once

// A child's picture over the name, or an offer to add a child. A tap raises ProfileEvent::PROFILE_SELECTED, or
// PROFILE_ADD_NEW without a child. The name, and whatever a box adds, lie below the control's own height.

#include "family/moxui/parent/component/AvatarImage.h"
#include "family/moxui/parent/component/ProgressBars.h"
#include "family/moxui/parent/model/OlloProfile.h"
#include "toolkit/controls/Button.h"

namespace tidewheel::moxui {

// What stands for a child, or for an empty slot.
QString profileCaption(const OlloProfile* profile);
QString profilePicture(const OlloProfile* profile);

class ProfileImage : public SelectableAvatarImage {
public:
    ProfileImage();

    const Ref<OlloProfile>& profile() const { return _profile; }
    void setProfile(Ref<OlloProfile> profile);

protected:
    void createChildren() override;
    void layOut(QSizeF size) override;

    toolkit::Label& nameLabel() const { return *_label; }

private:
    void onClick();

    Ref<OlloProfile> _profile;
    Ref<toolkit::Label> _label;
};

enum class ProgressButton { Hidden, Shown };

// Adds the child's progress bar, and grows when it is selected. A tap on its progress button raises
// ProfileEvent::PROFILE_CHECK_PROGRESS, and then counts as a tap on the box.
class ProfileBox : public ProfileImage {
public:
    static constexpr double VERTICAL_GAP = 8;

    explicit ProfileBox(ProgressButton progressButton = ProgressButton::Hidden) : _offer(progressButton) {}

    double defaultScale() const;
    double selectedScale() const;

protected:
    void createChildren() override;
    void commitProperties() override;
    void layOut(QSizeF size) override;

private:
    void showProgress();
    void dropProgress();

    ProgressButton _offer;
    Ref<ProfileProgressBar> _progressBar;
    Ref<toolkit::Button> _progressButton;
};

}  // namespace tidewheel::moxui
