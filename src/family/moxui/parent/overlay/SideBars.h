#pragma once

// At the top left of the level selection: who is playing, and how far that child has come.

#include "family/moxui/parent/component/ProgressBars.h"
#include "family/moxui/parent/overlay/ProfileChoosers.h"
#include "toolkit/Group.h"

namespace tidewheel::moxui {

class SideBar : public toolkit::Group, public MoxUiToggleComponent {
public:
    void showed() override { updateProgress(); }
    void destroy() override;
    QString componentName() const override;

protected:
    SideBar();

    // Runs once, when the children have been laid out: after the first showed().
    virtual void init();
    virtual void onAccountAuthenticated() = 0;
    // A child has become current.
    virtual void appear() = 0;
    virtual MoxUiToggleComponent& chooser() const = 0;

    const Ref<ProfileProgressBar>& progressBar() const { return _progressBar; }

private:
    void onCreationComplete() override;
    void onProfileSwitch();
    void updateProgress();

    enum class Life { Built, Following, Destroyed };

    Ref<ProfileProgressBar> _progressBar = make<ProfileProgressBar>();
    Life _life = Life::Built;
};

// Adds a button to the parents' centre and, for a guest, the invitation to register.
class SideBarTablet : public SideBar {
public:
    SideBarTablet();

protected:
    void init() override;
    void onAccountAuthenticated() override;
    void appear() override;
    MoxUiToggleComponent& chooser() const override { return *_chooser; }

private:
    Ref<ProfileCalloutButton> _chooser;
    Ref<toolkit::Button> _registerButton;
};

class SideBarPhone : public SideBar {
public:
    SideBarPhone();

protected:
    void init() override;
    void onAccountAuthenticated() override { progressBar()->setVisible(true); }
    void appear() override;
    MoxUiToggleComponent& chooser() const override { return *_chooser; }

private:
    Ref<ProfileButtonPhone> _chooser;
};

}  // namespace tidewheel::moxui
