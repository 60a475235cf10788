/*
 * Holds the state shared by the whole SDK and routes calls to the registered game or world. User
 * data requests go to that element, and errors go out as SDKDebugEvents on the shared dispatcher.
 * The elements are held weakly: registering one does not keep it alive, and lookups give null once
 * it is gone.
 */
#include "framework/cubbyhub/SDKUtils.h"

#include "core/core/Log.h"
#include "framework/cubbyhub/AbstractSDKWorld.h"

namespace tidewheel::cubbyhub {
namespace {

constexpr Logger logger("SDKUtils");

struct State {
    Ref<EventDispatcher> dispatcher = make<EventDispatcher>();
    Weak<SDKGameBase> game;
    Weak<AbstractSDKWorld> world;
    QString basePath;
    bool isStandalone = false;
    bool isInstalledApplication = false;
};

State& state() {
    static Immortal<State> state;
    return *state;
}

}  // namespace

Ref<SDKGameBase> SDKUtils::game() {
    return state().game.lock();
}

Ref<AbstractSDKWorld> SDKUtils::world() {
    return state().world.lock();
}

Ref<SDKBase> SDKUtils::base() {
    // The game comes first, so while both are registered the user data is the game's. The world
    // takes over again when the game is gone.
    if (const auto registered = game())
        return registered;
    return world();
}

// Goes to the log only; no SDKDebugEvent is sent.
void SDKUtils::trace(const QString& message) {
    logger.info(message);
}

void SDKUtils::reportError(const QString& message) {
    getInstance().dispatchEvent(SDKDebugEvent(SDKDebugEvent::ERROR, message));
}

// Only announces the error and does not throw, so the caller has to return by itself.
void SDKUtils::reportFatalError(const QString& message) {
    getInstance().dispatchEvent(SDKDebugEvent(SDKDebugEvent::FATAL_ERROR, message));
}

QString SDKUtils::basePath() {
    return state().basePath;
}

bool SDKUtils::isStandalone() {
    return state().isStandalone;
}

Value SDKUtils::getUserData(const QString& name) {
    const auto element = base();
    // Without an element the caller still gets a record to read from, but one that is stored
    // nowhere.
    return element ? element->getUserData(name) : Value::record();
}

void SDKUtils::saveUserData(const Value& data) {
    if (const auto element = base())
        element->saveUserData(data);
}

void SDKUtils::clearUserData() {
    // Only a game's data is cleared; with just a world registered this does nothing.
    if (const auto registered = game())
        registered->saveUserData(Value::record());
}

EventDispatcher& SDKUtils::getInstance() {
    return *state().dispatcher;
}

void SDKUtils::setBasePath(const QString& path) {
    state().basePath = path;
}

void SDKUtils::setStandalone(bool standalone) {
    state().isStandalone = standalone;
}

bool SDKUtils::isInstalledApplication() {
    return state().isInstalledApplication;
}

void SDKUtils::setInstalledApplication(bool installed) {
    state().isInstalledApplication = installed;
}

// The two mode flags and the dispatcher with its listeners are kept.
void SDKUtils::clean() {
    state().game.reset();
    state().world.reset();
    state().basePath.clear();
}

void SDKUtils::registerLevellingGame(SDKGameBase* game) {
    // Checked before the assignment, so a refused game leaves the earlier registration in place.
    if (!as<ISDKMultiScreenRunnable>(game))
        throw Error("Game must implement ISDKMultiScreenRunnable!");
    state().game = game;
}

void SDKUtils::registerBasicGame(SDKGameBase* game) {
    if (!as<ISDKRunnable>(game))
        throw Error("Game must implement ISDKRunnable!");
    state().game = game;
}

void SDKUtils::registerWorld(AbstractSDKWorld* world) {
    if (!as<ISDKMultiScreenRunnable>(world))
        throw Error("World must implement ISDKMultiScreenRunnable!");
    state().world = world;
}

}  // namespace tidewheel::cubbyhub
