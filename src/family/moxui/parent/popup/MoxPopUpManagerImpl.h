#pragma once

// The application's pop-up manager. To the toolkit's it adds the back key, which closes the top-most pop-up, the press
// beside an IRemovablePopup, and sleep.

#include "appbase/component/sleep/Sleepable.h"
#include "stage/display/InputEvents.h"
#include "toolkit/PopUpManager.h"

namespace tidewheel::moxui {

class MoxPopUpManagerImpl : public toolkit::PopUpManager, public component::Sleepable {
public:
    static constexpr int BACK_KEY_PRIORITY = 500;

    static Ref<MoxPopUpManagerImpl> getInstance();
    // Makes it the toolkit's manager. Call it before the first pop-up opens.
    static void install() { setImplementation(getInstance); }

    MoxPopUpManagerImpl();

    void addPopUp(toolkit::Component* popUp, toolkit::Component* owner,
                  toolkit::Modality modality = toolkit::Modality::Modeless) override;
    void removePopUp(toolkit::Component* popUp) override;

protected:
    Ref<Sprite> createModalLayer(toolkit::Component& popUp) override;

private:
    void onKeyDown(const KeyboardEvent& event);
};

}  // namespace tidewheel::moxui
