#pragma once

// Creating a child's profile, and choosing a child on a phone.

#include "family/moxui/parent/component/ProfileSlots.h"
#include "family/moxui/parent/form/FormScreen.h"
#include "family/moxui/parent/form/ProfileForm.h"

namespace tidewheel::moxui {

// Straight after the registration it asks for the first child, and offers no way out.
class ProfileCreationForm : public ProfileForm {
public:
    ProfileCreationForm();

    void setOrigin(const QString& origin);
    void init() override;

private:
    void save() override;

    bool _isFirstProfile = false;
};

class ProfileCreationScreenTablet : public FormScreen<ParentPopupTablet, ProfileCreationForm> {};
class ProfileCreationScreenPhone : public FormScreen<ParentPopupPhone, ProfileCreationForm> {};

// A sheet with the four slots. It closes once another child is current or another screen is asked for.
class ProfileSelectionScreenPhone : public ParentPopupPhone, public IMessagePopup, public IRemovablePopup {
public:
    ProfileSelectionScreenPhone();

    void init() override;
    void destroy() override;

private:
    void dismiss() { close(); }

    Ref<ProfilesGroupPhone> _profiles = make<ProfilesGroupPhone>();
};

}  // namespace tidewheel::moxui
