#pragma once

// Asks the platform for the family's other apps, shows them in a dock, and opens the one that the child touches.
// It passes the dock's DockEvents on.

#include "appbase/component/MoxBusyIndicator.h"
#include "appbase/component/sleep/SleepableSprite.h"
#include "appbase/moxcommon/manager/ITrackingManager.h"
#include "framework/razover/planet/PlanetDock.h"
#include "sdk/context/SDKContext.h"
#include "sdk/context/service/line/SDKPlatformLineService.h"
#include "sdk/context/service/market/SDKPlatformMarketService.h"

namespace tidewheel::razover {

class RazOverPlanetEvent : public EventKind<RazOverPlanetEvent> {
public:
    static constexpr auto ADD_ITEM = "addItem";

    using EventKind::EventKind;
};

class RazOverPlanetsComponent : public component::SleepableSprite {
public:
    // Whether the dock ends with a planet that leads to the store.
    static constexpr bool STORE_ENABLED = false;

    RazOverPlanetsComponent(QRectF viewArea, Ref<platform::sdk::ISDKContext> context,
                            Ref<moxcommon::IMoxApplicationLauncherManager> launcher = nullptr,
                            Ref<moxcommon::ITrackingManager> trackingManager = nullptr, QString deviceFamily = {});

    // Asks again only while no answer has come.
    void init();
    void destroy();
    void showed();
    void hided();

    // Both are empty until the apps have arrived.
    BaseDock::Items items() const { return _dock ? _dock->items() : BaseDock::Items(); }
    Ref<PlanetDockItemRendererData> hubItem() const { return _items ? findHub(*_items) : nullptr; }
    Ref<IDockItemRenderer> getItemRendererByItem(const IDockItemRendererData* item) const;
    void scrollTo(const IDockItemRendererData* item);
    void resetPosition() { scrollTo(hubItem()); }

private:
    using MarketApplications = platform::sdk::RefList<platform::sdk::ISDKMarketApplication>;

    void setUpDock();
    void requestApplications();
    void onLineAnswer(const platform::sdk::SDKLineGetMetadataEvent& event);
    void onMarketAnswer(const platform::sdk::SDKMarketGetApplicationMetadataEvent& event);
    void stopWaiting();
    PlanetItems applicationItems(const MarketApplications& marketApplications) const;
    PlanetItems launcherItems() const;
    void onItemTriggered(const DockItemEvent& event);
    void track(const QString& name);

    QRectF _viewArea;
    Ref<platform::sdk::ISDKContext> _context;
    Ref<platform::sdk::ISDKLineService> _line;
    Ref<platform::sdk::ISDKMarketService> _market;
    Ref<moxcommon::IMoxApplicationLauncherManager> _launcher;
    Ref<moxcommon::ITrackingManager> _trackingManager;
    QString _deviceFamily;
    Ref<component::MoxBusyIndicator> _busyIndicator;
    Ref<IDock> _dock;
    platform::sdk::RefList<platform::sdk::ISDKLineApplication> _applications;
    std::optional<PlanetItems> _items;
};

}  // namespace tidewheel::razover
