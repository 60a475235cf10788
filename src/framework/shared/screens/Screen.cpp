/*
 * Keeps the stage state and the sleepables that a game's screens share, and looks up their assets.
 * The constructor ties the stage events to virtual handlers, so a subclass that overrides
 * onAddedToStage() must call this one to keep isOnStage() right. The screen's references keep its
 * sleepables alive until they are removed or the screen is destroyed.
 */
#include "framework/shared/screens/Screen.h"

#include "core/core/ClassRegistry.h"
#include "core/core/Error.h"
#include "framework/cubbyhub/SDKUtils.h"
#include "framework/shared/display/HighLightManager.h"
#include "framework/shared/display/ScreenShield.h"
#include "framework/shared/loading/GameAssetsProxy.h"

namespace tidewheel::games::shared {

using cubbyhub::SDKUtils;

Screen::Screen() {
    addEventListener(Event::ADDED_TO_STAGE, this, &Screen::onAddedToStage);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &Screen::onRemovedFromStage);
}

std::function<Ref<Object>()> Screen::retreiveDefinitionClass(const QString& className) {
    if (!ClassRegistry::has(className))
        return {};
    // The name is captured by value, since the function may outlive the caller's string.
    return [className] { return ClassRegistry::create(className); };
}

void Screen::init() {
    throw Error("init() must be override by subclass");
}

void Screen::start() {
    throw Error("start() must be override by subclass");
}

void Screen::restart() {
    throw Error("restart() must be override by subclass");
}

void Screen::stopAll() {
    throw Error("stopAll() must be override by subclass");
}

void Screen::addSleepable(Ref<IGameSleepable> sleepable) {
    // Nulls are dropped here, which lets the loops below call each entry without a check.
    if (sleepable)
        _sleepables.append(std::move(sleepable));
}

void Screen::addSleepables(const QList<Ref<IGameSleepable>>& sleepables) {
    for (const auto& sleepable : sleepables)
        addSleepable(sleepable);
}

void Screen::removeSleepable(const IGameSleepable* sleepable) {
    // Matches by identity and removes every entry for that object; a pointer that is not listed
    // changes nothing.
    _sleepables.removeIf([&](const auto& listed) { return listed.get() == sleepable; });
}

void Screen::sleep() {
    // Goes over a copy, so an item may add or remove sleepables while it is called; such changes
    // count from the next pass.
    for (const auto& sleepable : QList(_sleepables)) {
        if (!sleepable->isSleeping())
            sleepable->sleep();
    }
}

void Screen::wakeup() {
    for (const auto& sleepable : QList(_sleepables)) {
        if (sleepable->isSleeping())
            sleepable->wakeup();
    }
}

void Screen::destroy() {
    SDKUtils::trace("[Screen " + name() + "]==> destroy()");
    HighLightManager::destroy();
    ScreenShield::destroy();
    // The list is emptied before the first call, so items that remove themselves do not disturb
    // the loop. An Error from one is reported and the rest are still destroyed.
    for (const auto& sleepable : std::exchange(_sleepables, {})) {
        try {
            sleepable->destroy();
        } catch (const Error& error) {
            SDKUtils::reportError("[Screen] : an error occured when attempting to destroy a sleepable\n" +
                                  error.message());
        }
    }
}

void Screen::onAddedToStage() {
    _isOnStage = true;
    setStageQuality();
}

QList<XmlElement> Screen::dataSections(const QString& name) {
    return GameAssetsProxy::getAssetXML(GameAssetsProxy::DATA).descendants(name);
}

Ref<Object> Screen::findAsset(const QString& id) {
    return GameAssetsProxy::getAsset(id);
}

}  // namespace tidewheel::games::shared
