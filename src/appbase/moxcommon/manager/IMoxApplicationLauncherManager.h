#pragma once

// Opens the family's other apps and their store pages. Found under ContextObjects::APPLICATION_LAUNCHER_MANAGER.

#include "appbase/component/IDisposable.h"
#include "core/core/EventDispatcher.h"

#include <QStringList>

namespace tidewheel::platform::sdk {
class SDKApplication;
}

namespace tidewheel::moxcommon {

// An item that can start an application.
class IMoxApplicationLauncher : public virtual Object {
public:
    virtual void launch() = 0;
    virtual QString id() const = 0;
    virtual Ref<platform::sdk::SDKApplication> application() const = 0;
};

// A launcher that the dock shows.
class IMoxApplicationCollectionable : public virtual IMoxApplicationLauncher {
public:
    virtual QString iconUrl() const = 0;
};

class MoxApplicationLauncherObserverEvent : public EventKind<MoxApplicationLauncherObserverEvent> {
public:
    static constexpr auto APPLICATIONS_ADDED = "applicationsAdded";

    MoxApplicationLauncherObserverEvent(QString type, QStringList applicationKeys)
        : EventKind(std::move(type)), _applicationKeys(std::move(applicationKeys)) {}

    const QStringList& applicationKeys() const { return _applicationKeys; }

private:
    QStringList _applicationKeys;
};

// Watches a platform service, and sends APPLICATIONS_ADDED with the applications that its answers name.
class IMoxApplicationLauncherServiceObserver : public virtual EventDispatcher, public virtual component::IDisposable {};

class IMoxApplicationLauncherManager : public virtual component::IDisposable {
public:
    static constexpr int DEFAULT_DELAY = 150;

    // Starts keeping the store records that the platform reports.
    virtual void initialize() = 0;

    // The store records of the applications that an observer announces are fetched ahead of the tap.
    virtual void addObserver(Ref<IMoxApplicationLauncherServiceObserver> observer) = 0;
    // Disposes the observer.
    virtual void removeObserver(Ref<IMoxApplicationLauncherServiceObserver> observer) = 0;
    virtual void removeAllObservers() = 0;

    virtual void register_(const QString& id, Ref<IMoxApplicationLauncher> launcher) = 0;
    // In order of registration.
    virtual std::vector<Ref<IMoxApplicationLauncher>> applicationLaunchers() const = 0;

    // Opens the application when it is installed, else its store page.
    virtual void openAppUrl(const QString& applicationKey, int delay = DEFAULT_DELAY) = 0;
    virtual void openStore(const QString& applicationKey, int delay = DEFAULT_DELAY) = 0;
    virtual bool isInstalled(const QString& uriScheme) const = 0;
    // Opens the family's hub app when it is installed, else its store page.
    virtual void openMotherApp() = 0;
};

}  // namespace tidewheel::moxcommon
