/*
 * Connects a game or world to its host. Shared objects for utilities, tracking and cursors raise
 * events; the element listens to them and sends what the host should know through dispatch() to
 * the top-level application. It listens from construction, stops when it leaves the stage or is
 * destroyed, and starts again when it is added to the stage. User data is looked up by element
 * name. Calls meant for one kind of game are refused here unless a subclass overrides them.
 */
#include "framework/cubbyhub/SDKBase.h"

#include "core/core/Log.h"
#include "framework/cubbyhub/SDKCursors.h"
#include "framework/cubbyhub/SDKTracking.h"
#include "toolkit/Application.h"

namespace tidewheel::cubbyhub {
namespace {

constexpr Logger logger("SDKBase");
constexpr auto UNNAMED = "undefined";

void reportIllegalAccess(const QString& method, const QString& kind) {
    SDKUtils::reportFatalError("Illegal access to " + method + "(). Method is only available for " + kind + " games!");
}

}  // namespace

SDKBase::SDKBase() : _elementName(UNNAMED) {
    // An element is always made by a host, before it has a parent.
    SDKUtils::setStandalone(false);
    // Listening starts before the element is on the stage, so that reports made while it is being
    // set up are passed on too.
    addListeners();
    // These methods are virtual, so an override in a subclass is what runs, such as the one that
    // drops the creation of a creative game.
    addEventListener(Event::ADDED_TO_STAGE, this, &SDKBase::onAddedToStage);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &SDKBase::onRemovedFromStage);
}

void SDKBase::setReady() {
    // A missing name is only reported: READY is still sent.
    if (_elementName == UNNAMED) {
        SDKUtils::reportError("You must provide a name for the game in the constructor (property elementName) if you "
                              "want to save/retreive userData");
    }
    dispatch(SDKEvent(SDKEvent::READY));
    // Standalone there is no host to call start(), so the element does it itself, after READY. The
    // constructor turns standalone off, so it has to be turned on after that for this to run.
    if (const auto runnable = as<ISDKRunnable>(this); runnable && SDKUtils::isStandalone())
        runnable->start();
}

void SDKBase::setUserProfileData(const Value& data) {
    _userProfile = make<SDKUserProfile>(data, data["id"]);
}

Ref<SDKUserProfile> SDKBase::getUserProfile() {
    SDKUtils::reportError("Note: getUserProfile() should only be used for retreiving the username. Access to "
                          "customData and characterData is now done from SDUtils.getUserData().");
    // Callers get a profile even if none was set, with "unknown" as the username.
    if (!_userProfile)
        setUserProfileData(Value::record({{"id", "standalone"}, {"username", "unknown"}}));
    return _userProfile;
}

void SDKBase::updateUserProfile() {
    SDKUtils::reportError("updateUserProfile() is deprecated. The SDKUserProfile now only holds a single read-only "
                          "property: username.");
    if (_userProfile)
        _userProfile->updateCustomData();
}

Value SDKBase::getUserData(const QString& name) const {
    const Value data = _userData[name.isEmpty() ? _elementName : name];
    // Missing data comes back as an empty record, so that callers can read fields from it. That
    // record is not put into _userData, so changes to it are lost unless they are saved.
    return data.isTruthy() ? data : Value::record();
}

void SDKBase::saveUserData(const Value& data) {
    addUserData(_elementName, data);
    // The name goes along so that the host can tell whose data it is. An element that was never
    // named sends "undefined".
    dispatch(SDKEvent(SDKEvent::SAVE_USERDATA, Value::record({{"name", _elementName}, {"data", data}})));
}

void SDKBase::clearUserData() {
    // Without this test getUserProfile() would make a default profile just to have it cleared.
    if (!_userProfile)
        return;
    getUserProfile()->clearCustomData();
    updateUserProfile();
}

void SDKBase::clearCharacterData() {
    if (!_userProfile)
        return;
    getUserProfile()->clearCharacterData();
    updateUserProfile();
}

void SDKBase::dispatch(const Event& event) {
    // onReport() brings reports back to this method, so letting traces through could make the
    // trace() call below feed itself.
    if (event.type() == SDKCursorEvent::CURSOR_CHANGE || event.type() == SDKEvent::TRACE)
        return;
    SDKUtils::trace("SDKBase dispatch " + describe(event));
    // With no top-level application the event is dropped.
    if (const auto application = toolkit::Application::topLevel())
        application->dispatchEvent(event);
}

void SDKBase::focusIn() {
    SDKCursors::setCursor(SDKCursors::getCursorName(), SDKCursors::getCursorColor());
    internalWakeup();
}

void SDKBase::internalSleep() {
    SDKCursors::sleep();
}

void SDKBase::internalWakeup() {
    SDKCursors::wakeup();
}

void SDKBase::internalDestroy() {
    // Listeners go first, so that an event raised during clean() does not reach the host through
    // this element.
    removeListeners();
    SDKUtils::clean();
    _userData = Value::record();
}

void SDKBase::onAddedToStage() {
    _isOnStage = true;
    addListeners();
}

void SDKBase::onRemovedFromStage() {
    _isOnStage = false;
    removeListeners();
}

void SDKBase::addListeners() {
    EventDispatcher& utils = SDKUtils::getInstance();
    for (const auto type : {SDKDebugEvent::ERROR, SDKDebugEvent::FATAL_ERROR, SDKDebugEvent::TRACE})
        utils.addEventListener(type, this, &SDKBase::onReport);
    // These requests carry nothing that needs converting, so they go straight to dispatch();
    // reports and tracking pass through handlers that build an SDKEvent.
    for (const auto type : {SDKEvent::SHOW_PRINTBUTTON, SDKEvent::HIDE_PRINTBUTTON, SDKEvent::SHOW_SAVEBUTTON,
                            SDKEvent::HIDE_SAVEBUTTON, SDKEvent::SHOW_SENDBUTTON, SDKEvent::HIDE_SENDBUTTON})
        utils.addEventListener(type, this, &SDKBase::dispatch);

    SDKTracking::getInstance().addEventListener(SDKTrackingEvent::TRACK, this, &SDKBase::onTrack);
    EventDispatcher& cursors = SDKCursors::getInstance();
    cursors.addEventListener(SDKCursorEvent::CURSOR_CHANGE, this, &SDKBase::onCursorChange);
    cursors.addEventListener(SDKCursors::CUSTOM_CURSOR_RELEASED, this, &SDKBase::onCustomCursorReleased);
}

void SDKBase::removeListeners() {
    // Removal is by listener, so a new event type on one of these three sources needs no change
    // here, but a fourth source would.
    for (EventDispatcher* source : {&SDKUtils::getInstance(), &SDKTracking::getInstance(), &SDKCursors::getInstance()})
        source->removeEventListeners(this);
}

void SDKBase::onReport(const SDKDebugEvent& event) {
    dispatch(SDKEvent(event.type(), event.message));
    if (!SDKUtils::isStandalone())
        return;
    // Underscores become spaces, so a type that reads FATAL_ERROR is logged as FATAL ERROR.
    const QString tag = event.type() == SDKDebugEvent::TRACE ? "CUSTOM" : QString(event.type()).replace('_', ' ');
    logger.debug("[{0}] {1}", tag, event.message);
}

void SDKBase::onTrack(const Event& event) {
    // A reference cast throws std::bad_cast on a mismatch, so this handler may only be bound to
    // events that are SDKTrackingEvent objects.
    const auto& request = dynamic_cast<const SDKTrackingEvent&>(event);
    dispatch(SDKEvent(SDKEvent::TRACK, Value::record({{"message", request.message()}, {"level", request.level()}})));
}

void SDKBase::onCursorChange(const Event& event) {
    // Nothing is passed on to the host, and outside standalone use the event has no effect here.
    if (SDKUtils::isStandalone())
        logger.debug("Cursor would have changed for {0}", dynamic_cast<const SDKCursorEvent&>(event).cursorType());
}

// This and the three methods below are reached when the game is of another kind. After the fatal
// report they return null, nothing or false, so a caller has to cope with that.
Ref<SDKLevellingData> SDKGameBase::getLevellingData() {
    reportIllegalAccess("getLevellingData", "levelling");
    return nullptr;
}

Value SDKGameBase::getCreationObject() const {
    reportIllegalAccess("getCreationObject", "creative");
    return {};
}

bool SDKGameBase::isEditingMode() const {
    reportIllegalAccess("isEditingMode", "creative");
    return false;
}

bool SDKGameBase::isViewerMode() const {
    reportIllegalAccess("isViewerMode", "creative");
    return false;
}

void SDKGameBase::onConstructed() {
    SDKBase::onConstructed();
    // While the base constructor runs, a cast cannot see the derived class yet, so the check waits
    // for this step.
    if (!as<ISDKRunnable>(this))
        throw Error("The game must implement the com.brindlefox.cubbyhub.sdk.ISDKRunnable interface!");
}

}  // namespace tidewheel::cubbyhub
