#pragma once

// Opens the family's other apps and their store pages. It keeps the store record of every app that the platform has
// told anybody about, and fetches those that its observers see coming, so that a tap need not wait.

#include "appbase/moxcommon/manager/IMoxApplicationLauncherManager.h"
#include "sdk/context/service/market/SDKPlatformMarketService.h"

#include <QMap>
#include <QSet>

namespace tidewheel::moxui {

class MoxApplicationLauncherManager : public moxcommon::IMoxApplicationLauncherManager {
public:
    using Observer = moxcommon::IMoxApplicationLauncherServiceObserver;
    using Launcher = moxcommon::IMoxApplicationLauncher;

    void initialize() override;
    void dispose() override;

    void addObserver(Ref<Observer> observer) override;
    void removeObserver(Ref<Observer> observer) override;
    void removeAllObservers() override;

    void register_(const QString& id, Ref<Launcher> launcher) override;
    std::vector<Ref<Launcher>> applicationLaunchers() const override { return _launchers; }

    // An app always opens after the default delay, and a store page at once.
    void openAppUrl(const QString& applicationKey, int delay = DEFAULT_DELAY) override;
    void openStore(const QString& applicationKey, int delay = DEFAULT_DELAY) override;
    bool isInstalled(const QString& uriScheme) const override;
    void openMotherApp() override;

private:
    using StoreRecord = platform::sdk::ISDKMarketApplication;

    void onStoreRecords(const platform::sdk::SDKMarketGetApplicationMetadataEvent& event);
    void onApplicationsAdded(const moxcommon::MoxApplicationLauncherObserverEvent& event);
    // Does nothing when the record cannot be had.
    void withStoreRecord(const QString& applicationKey, const std::function<void(const StoreRecord&)>& use);
    void openSoon(const QString& launchAddress, const QString& storeAddress);
    static void showStorePage(const QString& address);

    Ref<platform::sdk::ISDKMarketService> _marketService;
    QMap<QString, Ref<StoreRecord>> _storeRecords;
    QSet<QString> _requestedKeys;
    std::vector<Ref<Observer>> _observers;
    std::vector<Ref<Launcher>> _launchers;
    QMap<QString, Ref<Launcher>> _launchersById;
};

}  // namespace tidewheel::moxui
