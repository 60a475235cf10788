/*
 * Gives pop-ups their shared life cycle: focus handling, a busy skin driven by service events, and
 * placement for tablet or phone. init() and destroy() bracket the time on the bus, and a change of
 * the busy flag invalidates the skin state so that skinState() is asked again.
 */
#include "family/moxui/parent/popup/ParentPopup.h"

#include "family/moxui/parent/utils/ParentContext.h"
#include "family/moxui/parent/utils/UiGlobalUtils.h"
#include "sdk/context/service/SDKServiceEvents.h"
#include "stage/tween/Tween.h"
#include "toolkit/Application.h"

namespace tidewheel::moxui {

using platform::sdk::SDKServiceEvent;

BaseParentPopup::BaseParentPopup() {
    // The handler is virtual, so the phone's override, which also sizes the window, is the one
    // that runs there.
    addEventListener(Event::ADDED_TO_STAGE, this, &BaseParentPopup::onAddedToStage);
}

void BaseParentPopup::init() {
    clearFocus();
    // Its call may have ended while it was closed and heard nothing.
    if (_isBusy)
        onServiceNotBusyAnymore();
    EventDispatcher* bus = MoxCommonContext::dispatcher();
    bus->addEventListener(SDKServiceEvent::SERVICE_BUSY, this, &BaseParentPopup::onServiceBusy);
    bus->addEventListener(SDKServiceEvent::SERVICE_NOT_BUSY_ANYMORE, this, &BaseParentPopup::onServiceNotBusyAnymore);
}

void BaseParentPopup::destroy() {
    EventDispatcher* bus = MoxCommonContext::dispatcher();
    // Only these two listeners are removed; a subclass that adds others to the bus must remove
    // them itself.
    bus->removeEventListener(SDKServiceEvent::SERVICE_BUSY, this, &BaseParentPopup::onServiceBusy);
    bus->removeEventListener(SDKServiceEvent::SERVICE_NOT_BUSY_ANYMORE, this,
                             &BaseParentPopup::onServiceNotBusyAnymore);
}

void BaseParentPopup::close(bool commit, Ref<Object> data) {
    clearFocus();
    SleepablePopup::close(commit, std::move(data));
}

void BaseParentPopup::setIsBusy(bool isBusy) {
    _isBusy = isBusy;
    invalidateSkinState();
}

QString BaseParentPopup::skinState() const {
    return _isBusy && isOpen() ? "busy" : SleepablePopup::skinState();
}

void ParentPopupTablet::updatePopUpPosition() {
    UiGlobalUtils::centerPopup(*this);
}

void ParentPopupPhone::onAddedToStage() {
    BaseParentPopup::onAddedToStage();
    fitWindow();
}

void ParentPopupPhone::fitWindow() {
    const QRectF window = toolkit::TopLevel::instance().screen();
    setSize(window.width(), isSheet() ? _messagePopupHeight : window.height());
}

void ParentPopupPhone::updatePopUpPosition() {
    // Sizing again picks up a sheet height set since the pop-up was added to the stage.
    fitWindow();
    if (!isSheet())
        return;
    const double bottom = toolkit::TopLevel::instance().screen().height();
    // The sheet starts just below the window and slides up by its own height: in a window 800 high
    // with the default height of 300, y goes from 800 to 500.
    setY(bottom);
    Tween::to(this, 0.4s).y(bottom - _messagePopupHeight);
}

}  // namespace tidewheel::moxui
