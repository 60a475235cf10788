#pragma once

// The account's children as four cards, and the form behind each card.

#include "family/moxui/parent/component/ProfileCards.h"
#include "family/moxui/parent/form/FormView.h"
#include "family/moxui/parent/form/GuestLock.h"
#include "family/moxui/parent/form/ProfileForm.h"

namespace tidewheel::moxui {

// Deleting a child asks for the account's password first.
class ManageProfileForm : public Form {
public:
    ManageProfileForm();

    void init() override;
    void destroy() override;

private:
    template <class Card>
    Ref<toolkit::Group> createCards(int columns);
    void showChildren();
    void openDetail(const ProfileEvent& event);
    void askToDelete(const ProfileEvent& event);
    void onPasswordValidated();
    void onPopupClosed(const UiNavigationEvent& event);
    void endDeletion();

    QList<Ref<ProfileCard>> _cards;
    // On a phone only: a tablet locks the whole tab.
    Ref<GuestLock> _lock;
    // For as long as the password is being asked for.
    Ref<OlloProfile> _childToDelete;
};

class ManageProfileView : public FormView<ManageProfileForm> {
public:
    ManageProfileView();
};

class ProfileDetailForm : public ProfileForm {
public:
    ProfileDetailForm() : ProfileForm("btnBack", "back") {}
};

// Its data is the child to edit, or null for a new one.
class ManageProfileDetailView : public FormView<ProfileDetailForm> {
public:
    void init() override;
};

}  // namespace tidewheel::moxui
