#pragma once

// The buttons that show who is playing and let a parent choose another child. A guest is sent to the registration.

#include "family/moxui/parent/component/ProfileSlots.h"
#include "family/moxui/parent/overlay/MoxUiToggleComponent.h"
#include "toolkit/controls/Callout.h"

namespace tidewheel::moxui {

// What both devices share. `Base` is a toolkit button.
template <class Base>
class ProfileChooser : public Base, public MoxUiToggleComponent {
public:
    // Starts following the current child; does nothing more until the next destroy().
    void init();
    void showed() override;
    void destroy() override;
    QString componentName() const override;

protected:
    virtual void onInit() {}
    virtual void showChild(const OlloProfile& child);
    virtual void showGuest();
    void skinAttached() override;

private:
    void onCurrentProfileChange();
    void show(const QString& caption, const QString& picture);

    QString _picture;
    bool _isFollowing = false;
};

class ProfilesCallout : public ProfileSlots {
public:
    explicit ProfilesCallout(ProgressButton progressButton = ProgressButton::Hidden)
        : ProfileSlots(666, progressButton) {}
};

// The tablet's: a press opens a callout with the account's four profile slots.
class ProfileCalloutButton : public ProfileChooser<toolkit::CalloutButton> {
public:
    // With progress buttons the callout stands at a fixed place beside the overlay's chooser.
    explicit ProfileCalloutButton(ProgressButton progressButton = ProgressButton::Hidden);

    void setShowProgressBtn(ProgressButton progressButton) { _progressButton = progressButton; }
    void setDateOfBirth(const QString& text);
    void destroy() override;

protected:
    void onInit() override;
    void showChild(const OlloProfile& child) override;
    void showGuest() override;
    void onPress() override;
    void calloutCreated(toolkit::Callout& callout) override { callout.setStyleName("profileCallout"); }
    void skinAttached() override;

private:
    void setSignedInContent();
    void onOpened();

    ProgressButton _progressButton;
    Ref<ProfilesCallout> _profiles;
    QString _dateOfBirth;
    bool _mayOpen = false;
};

// The phone's: a click opens the profile selection sheet.
class ProfileButtonPhone : public ProfileChooser<toolkit::Button> {
public:
    ProfileButtonPhone() { setStyleName("profileButtonPhone"); }

protected:
    void onClick() override;
};

}  // namespace tidewheel::moxui
