#pragma once

// The base of a game's screens. The screens manager loads its assets, calls init(), shows it, calls start() when the
// preloader has gone, and destroy() when it is swapped out.

#include "framework/shared/loading/GameAsset.h"
#include "stage/display/Sprite.h"

namespace tidewheel::games::shared {

class Screen : public Sprite {
public:
    Screen();

    virtual GameAssets getMandatoryAssets() const { return {}; }
    virtual GameAssets getOptionalAssets() const { return {}; }
    // A loaded asset; null when there is none, or it is no T.
    template <class T = Object>
    static Ref<T> retreiveAsset(const QString& id) {
        return as<T>(findAsset(id));
    }
    // Makes objects of a class of the application or of a loaded clip file; empty when there is no such class.
    static std::function<Ref<Object>()> retreiveDefinitionClass(const QString& className);

    // These four throw Error unless overridden.
    virtual void init();
    virtual void start();
    virtual void restart();
    virtual void stopAll();

    // The screen holds them, puts them to sleep and wakes them in order, and destroys them with itself.
    void addSleepable(Ref<IGameSleepable> sleepable);
    void addSleepables(const QList<Ref<IGameSleepable>>& sleepables);
    void removeSleepable(const IGameSleepable* sleepable);

    virtual void sleep();
    virtual void wakeup();
    virtual void destroy();

    bool isOnStage() const { return _isOnStage; }
    bool hasStarted() const { return _hasStarted; }
    void setHasStarted(bool started) { _hasStarted = started; }

protected:
    virtual void onAddedToStage();
    virtual void onRemovedFromStage() { _isOnStage = false; }
    // Runs each time that the screen is added to the stage.
    virtual void setStageQuality() {}

    // The elements of that name in the game's asset list.
    static QList<XmlElement> dataSections(const QString& name);

private:
    static Ref<Object> findAsset(const QString& id);

    QList<Ref<IGameSleepable>> _sleepables;
    bool _isOnStage = false;
    bool _hasStarted = false;
};

using IScreen = Screen;

}  // namespace tidewheel::games::shared
