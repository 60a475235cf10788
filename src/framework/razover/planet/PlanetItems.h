#pragma once

// The family's other apps as items of the dock, and the order in which they stand.

#include "appbase/moxcommon/manager/IMoxApplicationLauncherManager.h"
#include "framework/razover/dock/DockItemRenderer.h"
#include "sdk/context/service/line/SDKLineApplication.h"
#include "sdk/context/service/market/SDKMarketApplication.h"

namespace tidewheel::razover {

struct PlanetDockItemRendererData : IDockItemRendererData {
    QString id;
    QString title;
    // Without it the planet has no picture; when it does not load, the shipped one at `localIconUrl` shows.
    std::optional<QString> iconUrl;
    QString localIconUrl;
    bool isFree = false;
    bool isInstalled = false;
    int ranking = 0;
    // The family's hub app.
    bool isMother = false;
};

using IPlanetDockItemRendererData = PlanetDockItemRendererData;
using PlanetItems = std::vector<Ref<PlanetDockItemRendererData>>;

struct ApplicationPlanetDockItemRendererData : PlanetDockItemRendererData {
    static constexpr auto ICON_PLANET = "icon_planet";

    // `market` is the app's record in the current store, if it has one there.
    ApplicationPlanetDockItemRendererData(Ref<platform::sdk::ISDKLineApplication> application,
                                          const platform::sdk::ISDKMarketApplication* market);

    Ref<platform::sdk::ISDKLineApplication> lineApplication;
};

struct LaunchablePlanetDockItemRendererData : PlanetDockItemRendererData {
    void launch() const;

    Ref<moxcommon::IMoxApplicationLauncher> launcher;
};

struct MoxPlanetConfig {
    // The shipped picture of an app's planet; empty for an app that this version does not know.
    static QString getLocalFilePath(const platform::sdk::ISDKLineApplication& application);
};

// The first item that is the hub, or null.
Ref<PlanetDockItemRendererData> findHub(const PlanetItems& items);
// Free apps stand together by their ranking, with a third of the paid ones before them, the other paid ones after
// them, and the hub in the middle of it all.
PlanetItems arrangePlanets(PlanetItems items);

}  // namespace tidewheel::razover
