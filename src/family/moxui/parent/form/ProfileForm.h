#pragma once

#include "family/moxui/parent/component/AvatarChooser.h"
#include "family/moxui/parent/component/AvatarImage.h"
#include "family/moxui/parent/component/DateChooser.h"
#include "family/moxui/parent/form/Form.h"
#include "family/moxui/parent/model/OlloProfile.h"

namespace tidewheel::moxui {

// A child's name, birthday and avatar, for a new child or one to edit. It leaves once they are saved.
class ProfileForm : public Form {
public:
    void init() override;
    void destroy() override;

    // Counts from the next set-up. The child itself changes only through the platform.
    void setChild(const OlloProfile* child) { _child = child ? child->editableCopy() : nullptr; }

protected:
    ProfileForm(const QString& leaveName, const QString& leaveLabelKey);

    void chooseAvatar(Ref<IAvatarData> avatar);
    void showLeaveButton(bool shown) { _leaveButton->setShown(shown); }
    virtual void save();

private:
    void showBusy(bool busy) override { _done->setEnabled(!busy); }
    void showPreview();
    void onAvatarSelected(const AvatarEvent& event) { chooseAvatar(event.data()); }
    void submit();
    void onSaved() { leave(); }

    Ref<OlloProfile> _child;
    // Null until one is chosen.
    Ref<IAvatarData> _avatar;
    Ref<MoxTextInput> _name;
    Ref<DateChooser> _birthday;
    Ref<AvatarChooser> _avatars;
    Ref<AvatarImage> _picture;
    Ref<toolkit::Label> _namePreview;
    Ref<toolkit::Label> _birthdayPreview;
    Ref<toolkit::Button> _leaveButton;
    Ref<toolkit::Button> _done;
};

}  // namespace tidewheel::moxui
