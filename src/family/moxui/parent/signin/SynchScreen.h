#pragma once

// Asks which child is to receive what was played as a guest, or whether to erase it.

#include "family/moxui/parent/component/ProfileImage.h"
#include "family/moxui/parent/form/FormScreen.h"

namespace tidewheel::moxui {

// The chosen child is the current one, since the play goes to the child whose token the session holds.
class SynchForm : public Form {
public:
    SynchForm();

    void init() override;

private:
    void showChildren();
    void showChoice();
    void choose(const Ref<OlloProfile>& child);
    void onPictureTapped(const ProfileEvent& event) { choose(event.profile()); }
    void synchronise();
    void askToErase();
    void onEraseAnswer(const PopupMessageEvent& answer);

    struct Slot {
        Ref<toolkit::Group> row;
        Ref<ProfileImage> picture;
    };

    QList<Slot> _slots;
    Ref<toolkit::Group> _rows;
    // The guest's picture and the arrow, which move to the chosen child's row.
    Ref<toolkit::Group> _giver;
    Ref<toolkit::Button> _synch;
};

class SynchScreenTablet : public FormScreen<ParentPopupTablet, SynchForm> {};
class SynchScreenPhone : public FormScreen<ParentPopupPhone, SynchForm> {};

}  // namespace tidewheel::moxui
