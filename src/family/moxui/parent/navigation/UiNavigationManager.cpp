/*
 * Turns requests on the bus into modal pop-ups over the application. A screen request is looked up
 * in the screen table, made on first use, kept by name, and then given its data, listeners and
 * init() in that order. Every removal of a screen ends in onScreenRemoved(), which announces the
 * closing and destroys the screen's state, while the object stays in the map for the next showing.
 * Messages take a shorter path that touches neither the current screen nor the announcements.
 */
#include "family/moxui/parent/navigation/UiNavigationManager.h"

#include "appbase/moxcommon/manager/ITrackingManager.h"
#include "appbase/moxcommon/manager/TrackingConst.h"
#include "core/core/Log.h"
#include "core/core/Text.h"
#include "family/moxui/parent/navigation/ScreenName.h"
#include "family/moxui/parent/popup/ParentPopup.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "toolkit/Application.h"

namespace tidewheel::moxui {

using namespace toolkit;

namespace {

constexpr Logger logger("UiNavigationManager");

void place(Component* popUp) {
    PopUpManager::instance().addPopUp(popUp, Application::topLevel(), Modality::Modal);
}

// Does nothing for a component that is not a PopUpContainer.
void position(Component* popUp) {
    if (const auto container = as<PopUpContainer>(popUp))
        container->updatePopUpPosition();
}

// The position is worked out last, when the text is already in place. The pop-up must implement
// IMessagePopup, as the cast is used untested.
void showText(Component* popUp, const QString& text) {
    place(popUp);
    as<IMessagePopup>(popUp)->setText(text);
    position(popUp);
}

void destroyScreen(Component* screen) {
    if (const auto destroyable = as<IDestroyable>(screen))
        destroyable->destroy();
}

}  // namespace

// destroy() leaves these listeners in place, which is why requests are still served after it.
UiNavigationManager::UiNavigationManager() {
    EventDispatcher* bus = MoxCommonContext::dispatcher();
    bus->addEventListener(UiNavigationEvent::SHOW_POPUP, this, &UiNavigationManager::onShowPopup);
    bus->addEventListener(PopupMessageEvent::SHOW_MESSAGE_POPUP, this, &UiNavigationManager::onShowMessagePopup);
    bus->addEventListener(PopupMessageEvent::SHOW_CONFIRM_MESSAGE_POPUP, this,
                          &UiNavigationManager::onShowConfirmMessagePopup);
}

void UiNavigationManager::onShowPopup(const UiNavigationEvent& event) {
    const QString& name = event.screenName();
    logger.info("onShowPopup screen: {0}", name);
    const ScreenFactory create = ScreenName::getPopupClass(name);
    if (!create)
        throw Error("onShowPopup() screen id " + name + " doesnt exist");
    // A repeated request for the current screen is dropped together with its data.
    if (_current && _current->name() == name)
        return;

    if (!_screens.contains(name)) {
        _screens.insert(name, create());
        // The name must equal the map key: the test for the current screen, the events and the
        // tracking all read it back from the component.
        _screens[name]->setName(name);
    }
    const Ref<Component> screen = _screens.value(name);
    // Set before open(), because a screen that closes itself during init() makes onScreenRemoved()
    // clear this field. Set afterwards, it would go on naming a closed screen, and the next
    // request for it would be ignored.
    _current = screen;
    // A second init() of a screen that is still open would lose what its first one put aside.
    if (PopUpManager::instance().isOpen(screen))
        PopUpManager::instance().bringToFront(screen);
    else
        open(screen, event.data());
}

void UiNavigationManager::open(Component* screen, const Value& data) {
    // The data comes before init(), so that init() can already use it.
    if (const auto popUp = as<IParentPopup>(screen))
        popUp->setData(data);
    screen->addEventListener(as<IParentPopup>(screen) ? Event::CLOSE : UiNavigationEvent::CLOSE_POPUP, this,
                             &UiNavigationManager::onScreenAsksToClose);
    place(screen);
    // Must be in place before init(), or a screen that closes itself there would go unnoticed.
    screen->addEventListener(Event::REMOVED, this, &UiNavigationManager::onScreenRemoved);
    if (const auto destroyable = as<IDestroyable>(screen))
        destroyable->init();
    // One that has closed itself already must not put the game to sleep for good.
    if (!PopUpManager::instance().isOpen(screen))
        return;
    position(screen);
    MoxCommonContext::dispatch(UiNavigationEvent(UiNavigationEvent::POPUP_SHOWED, screen->name()));
    moxcommon::trackEvent(substitute(moxcommon::TrackingConst::OPEN_SCREEN, {screen->name()}));
}

// Only takes the screen away; the cleaning up follows in onScreenRemoved(), as for any other
// removal.
void UiNavigationManager::onScreenAsksToClose(const Event& event) {
    PopUpManager::instance().removePopUp(as<Component>(event.currentTarget()));
}

void UiNavigationManager::onScreenRemoved(const Event& event) {
    // The removals of its children bubble up to here too.
    if (event.target() != event.currentTarget())
        return;
    // This reference keeps the screen alive to the end of the method. After destroy() has emptied
    // the map, _current may be the last one the manager holds.
    const Ref<Component> screen = as<Component>(event.target());
    screen->removeEventListeners(this);
    // Another screen may have been opened over this one and be current by now; it must stay so.
    if (screen == _current)
        _current.reset();
    MoxCommonContext::dispatch(UiNavigationEvent(UiNavigationEvent::POPUP_CLOSED, screen->name()));
    destroyScreen(screen);
}

void UiNavigationManager::onShowMessagePopup(const PopupMessageEvent& event) {
    logger.info("onShowMessagePopup");
    // Each message gets a pop-up of its own, and the manager keeps no reference to it.
    showText(ScreenName::getPopupClass(ScreenName::MESSAGE_POPUP)(), event.message());
}

void UiNavigationManager::onShowConfirmMessagePopup(const PopupMessageEvent& event) {
    logger.info("onShowConfirmMessagePopup");
    // One confirmation pop-up is kept and reused, so a new message replaces the text of the last.
    if (!_confirmation)
        _confirmation = ScreenName::getPopupClass(ScreenName::CONFIRMATION_MESSAGE_POPUP)();
    showText(_confirmation, event.message());
}

void UiNavigationManager::destroy() {
    logger.warn("====> UiNavigationManager destroy()");
    // Works on a copy of the reference, because the removal can clear _current through
    // onScreenRemoved().
    if (const Ref<Component> current = _current; current && current->name() != ScreenName::SYNCH_SCREEN)
        PopUpManager::instance().removePopUp(current);
    // The map is emptied first, so a request that arrives during the loop makes a new screen and
    // does not disturb the iteration. Screens closed earlier were destroyed at that time and are
    // destroyed again here, so their destroy() must bear a second call.
    for (const Ref<Component>& screen : std::exchange(_screens, {})) {
        // The guest's play is still to be given to a child, so that screen must go on working until it closes.
        if (screen != _current)
            destroyScreen(screen);
    }
    if (const Ref<Component> confirmation = std::exchange(_confirmation, nullptr)) {
        PopUpManager::instance().removePopUp(confirmation);
        destroyScreen(confirmation);
    }
}

}  // namespace tidewheel::moxui
