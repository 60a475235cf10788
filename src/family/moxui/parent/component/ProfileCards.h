#pragma once

// The cards of the profile management views: a child to edit or delete, or an offer to add one.
// A card raises ProfileEvent::PROFILE_DETAIL, and PROFILE_DELETE from its action button in delete mode.

#include "appbase/component/sleep/SleepableContainers.h"
#include "family/moxui/parent/component/ProfileImage.h"
#include "toolkit/Effects.h"

namespace tidewheel::moxui {

// What the tablet's card and the phone's share, and all that a view needs to know of either.
class ProfileCard : public virtual EventDispatcher {
public:
    const Ref<OlloProfile>& profile() const { return _profile; }
    // Another child, or none, ends delete mode.
    void setProfile(Ref<OlloProfile> profile);
    // Allowed by default. Forbidding it ends delete mode and takes the toggle away.
    void setAllowDeleteMode(bool allowed);
    bool isInDeleteMode() const { return _isInDeleteMode; }
    // Only a card that offers its toggle can enter it.
    void setDeleteMode(bool on);

protected:
    explicit ProfileCard(QRgb addTint);

    void onConstructed() override;
    virtual void showProfile() = 0;
    virtual void showMode() {}
    void pauseRotation();
    void resumeRotation();

    const Ref<toolkit::Button> _actionButton;
    const Ref<toolkit::Button> _deleteToggle;

private:
    bool canDelete() const { return _profile && _allowsDeleting; }
    void showButtons();
    void raise(const char* type);

    QRgb _addTint;
    Ref<OlloProfile> _profile;
    Ref<toolkit::Rotate> _rotation;
    bool _allowsDeleting = true;
    bool _isInDeleteMode = false;
};

// A card on one of the sleepable bases: its toggle stops turning while it sleeps.
template <class Base>
class SleepableProfileCard : public Base, public ProfileCard {
public:
    void sleep() override {
        Base::sleep();
        pauseRotation();
    }
    void wakeup() override {
        Base::wakeup();
        resumeRotation();
    }

protected:
    explicit SleepableProfileCard(QRgb addTint) : ProfileCard(addTint) {}
};

class ManageProfileComponent : public SleepableProfileCard<component::SleepableContainer> {
public:
    ManageProfileComponent();

protected:
    void createChildren() override;
    void showProfile() override { _image->setProfile(profile()); }

private:
    Ref<ProfileImage> _image = make<ProfileImage>();
};

class ManageProfileComponentPhone : public SleepableProfileCard<component::SleepableUIComponent> {
public:
    ManageProfileComponentPhone();

protected:
    void createChildren() override;
    void layOut(QSizeF size) override;
    void draw(QPainter& painter) const override;
    bool isSolid() const override { return true; }
    void showProfile() override;
    void showMode() override;

private:
    Ref<AvatarImage> _image = make<AvatarImage>();
    Ref<toolkit::Label> _name = make<toolkit::Label>();
};

}  // namespace tidewheel::moxui
