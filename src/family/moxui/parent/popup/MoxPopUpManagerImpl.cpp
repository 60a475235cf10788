/*
 * Extends the toolkit's pop-up handling with sleep, the back key and closing by a press on the
 * modal layer. Opening a pop-up registers it for sleep and listens for keys on its stage; both the
 * back key and the layer press end in removePopUp(), which undoes the sleep registration before
 * the toolkit removes the pop-up.
 */
#include "family/moxui/parent/popup/MoxPopUpManagerImpl.h"

#include "appbase/moxcommon/context/MoxCommonContext.h"
#include "appbase/moxcommon/utils/KeyboardUtils.h"
#include "family/moxui/parent/popup/ParentPopup.h"
#include "stage/display/Stage.h"
#include "toolkit/Application.h"

namespace tidewheel::moxui {

using namespace toolkit;
using moxcommon::MoxCommonContext;
using moxcommon::MoxCommonContextEvent;

Ref<MoxPopUpManagerImpl> MoxPopUpManagerImpl::getInstance() {
    static Immortal<Ref<MoxPopUpManagerImpl>> manager(make<MoxPopUpManagerImpl>());
    return *manager;
}

MoxPopUpManagerImpl::MoxPopUpManagerImpl() {
    MoxCommonContext::dispatcher()->addEventListener(MoxCommonContextEvent::SLEEP, this, [this] { sleep(); });
    MoxCommonContext::dispatcher()->addEventListener(MoxCommonContextEvent::WAKE_UP, this, [this] { wakeup(); });
}

void MoxPopUpManagerImpl::addPopUp(Component* popUp, Component* owner, Modality modality) {
    // This must be read before the base call, after which the pop-up counts as open. It keeps a
    // pop-up that is added again from being registered for sleep twice.
    const bool wasOpen = isOpen(popUp);
    PopUpManager::addPopUp(popUp, owner, modality);
    if (const auto sleepable = as<ISleepable>(popUp); sleepable && !wasOpen)
        addSleepable(sleepable);
    if (auto* stage = popUp->stage())
        stage->addEventListener(KeyboardEvent::KEY_DOWN, this, &MoxPopUpManagerImpl::onKeyDown,
                                {.priority = BACK_KEY_PRIORITY});
}

void MoxPopUpManagerImpl::removePopUp(Component* popUp) {
    if (const auto sleepable = as<ISleepable>(popUp))
        removeSleepable(sleepable);
    PopUpManager::removePopUp(popUp);
}

Ref<Sprite> MoxPopUpManagerImpl::createModalLayer(Component& popUp) {
    const Ref<Sprite> layer = PopUpManager::createModalLayer(popUp);
    if (as<IRemovablePopup>(&popUp))
        layer->addEventListener(MouseEvent::MOUSE_DOWN, &popUp, [this, &popUp] { removePopUp(&popUp); });
    return layer;
}

void MoxPopUpManagerImpl::onKeyDown(const KeyboardEvent& event) {
    // The Ref keeps the pop-up alive through its removal, so CLOSE can still be dispatched on it
    // afterwards. With no pop-up open, the test below stops before takeBackKey() and the key is
    // left to other listeners.
    const Ref<Component> topmost = topmostPopUp();
    if (!topmost || !moxcommon::KeyboardUtils::takeBackKey(event))
        return;
    removePopUp(topmost);
    topmost->dispatchEvent(PopUpEvent(Event::CLOSE));
}

}  // namespace tidewheel::moxui
