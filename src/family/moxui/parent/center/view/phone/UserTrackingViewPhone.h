/*
 * Declares the phone's form of the progress board, which adds a profile button and a back button
 * to the shared rows.
 */
#pragma once

// The progress board beside the current child's button.

#include "family/moxui/parent/center/view/ProgressBoardView.h"
#include "family/moxui/parent/overlay/ProfileChoosers.h"

namespace tidewheel::moxui {

class UserTrackingViewPhone : public ProgressBoardView {
public:
    UserTrackingViewPhone() : ProgressBoardView("guestLoginButtonPhone") {}

    void init() override;
    void destroy() override;

protected:
    void createChildren() override;
    void enable(bool on) override;
    void onFirstSetUp() override;

private:
    // Made along with the view, so it exists before createChildren() places it.
    Ref<ProfileButtonPhone> _profileButton = make<ProfileButtonPhone>();
    Ref<Component> _board;
    Ref<toolkit::Button> _back;
};

}  // namespace tidewheel::moxui
