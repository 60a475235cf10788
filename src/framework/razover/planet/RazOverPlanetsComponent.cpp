/*
 * Fills a planet dock with the family's apps, in two steps: the line service names the apps, then
 * the market service is asked about the same ones. The answers, the launchers and an optional
 * store item become one arranged list, which is kept, so that the dock can be torn down and
 * rebuilt without asking again. A busy indicator shows while waiting, and an exception from either
 * service ends the wait. Triggered items are tracked and then opened, launched or passed on as an
 * event.
 */
#include "framework/razover/planet/RazOverPlanetsComponent.h"

#include "sdk/context/service/SDKPlatformService.h"
#include "sdk/context/session/SDKSession.h"

#include <limits>

namespace tidewheel::razover {
namespace {

using namespace platform::sdk;
using moxcommon::TrackingConst;
using Self = RazOverPlanetsComponent;

// Puts the store item behind the other free ones. Launchers get one less and so stand just before
// it.
constexpr int LAST_RANKING = std::numeric_limits<int>::max();

template <class Item>
Ref<Item> untaggedItem(const QString& id, const QString& iconUrl, int ranking) {
    const auto item = make<Item>();
    item->id = id;
    item->iconUrl = iconUrl;
    item->ranking = ranking;
    // Being installed keeps the dock from tagging the item, and being free makes it sort with the
    // free apps.
    item->isFree = item->isInstalled = true;
    return item;
}

}  // namespace

RazOverPlanetsComponent::RazOverPlanetsComponent(QRectF viewArea, Ref<ISDKContext> context,
                                                 Ref<moxcommon::IMoxApplicationLauncherManager> launcher,
                                                 Ref<moxcommon::ITrackingManager> trackingManager, QString deviceFamily)
    : _viewArea(viewArea), _context(context), _line(context->service()->line()), _market(context->service()->market()),
      _launcher(std::move(launcher)), _trackingManager(std::move(trackingManager)),
      _deviceFamily(std::move(deviceFamily)) {}

void RazOverPlanetsComponent::init() {
    setUpDock();
    // The items outlive a call to destroy, so a second init can show them at once.
    if (_items)
        showed();
    else
        requestApplications();
}

void RazOverPlanetsComponent::destroy() {
    // An answer that is still on its way must not set up a new dock after this.
    stopWaiting();
    if (const auto dock = std::exchange(_dock, nullptr)) {
        removeSleepable(dock);
        dock->removeEventListeners(this);
        dock->dispose();
        removeChild(dock->view());
    }
}

void RazOverPlanetsComponent::showed() {
    // A call before the answers are in does nothing; the market's answer calls this again.
    if (!_items)
        return;
    // The dock may be gone after a destroy while the items remain.
    setUpDock();
    _dock->setItems({_items->begin(), _items->end()});
    addChild(_dock->view());
    _dock->start();
}

void RazOverPlanetsComponent::hided() {
    if (_dock)
        _dock->stop();
}

Ref<IDockItemRenderer> RazOverPlanetsComponent::getItemRendererByItem(const IDockItemRendererData* item) const {
    return _dock ? _dock->getItemRendererByItem(item) : nullptr;
}

void RazOverPlanetsComponent::scrollTo(const IDockItemRendererData* item) {
    if (_dock)
        _dock->scrollTo(item);
}

void RazOverPlanetsComponent::setUpDock() {
    if (_dock)
        return;
    _dock = make<PlanetDock>();
    addSleepable(_dock);
    _dock->setFactory(make<PlanetDockItemRendererFactory>(_deviceFamily));
    // The area starts at the origin because the dock's view itself is moved to the corner of the
    // component's area.
    _dock->setViewArea({{}, _viewArea.size()});
    _dock->view()->setPosition(_viewArea.topLeft());
    _dock->addEventListener(DockItemEvent::DOCK_ITEM_TRIGGERED, this, &Self::onItemTriggered);
    for (const auto type : {DockEvent::DOCK_DRAGGING_STARTED, DockEvent::DOCK_SCROLLING_COMPLETED})
        _dock->addEventListener(type, this, [this](const Event& event) { dispatchEvent(event); });
}

void RazOverPlanetsComponent::requestApplications() {
    // Clears what an earlier request left behind, so there is one indicator and an answer is not
    // handled twice.
    stopWaiting();
    _busyIndicator = make<component::MoxBusyIndicator>();
    _busyIndicator->setSymbolColor(0xFFFFFF);
    _busyIndicator->setActualSize({32, 32});
    // Half of the indicator's 32 by 32 size is taken off to centre it.
    _busyIndicator->setPosition(_viewArea.center() - QPointF(16, 16));
    addChild(_busyIndicator);

    _line->addEventListener(SDKLineGetMetadataEvent::LINE_GET_APPLICATION_METADATA_COMPLETED, this,
                            &Self::onLineAnswer);
    // After a failure there are still no items, so the next init asks again.
    _line->addEventListener(SDKExceptionEvent::UNKNOWN_EXCEPTION, this, &Self::stopWaiting);
    _line->getApplicationMetadata(make<SDKLineServiceCategoryMetadataFilter>(
        QStringList{"icon_collection", ApplicationPlanetDockItemRendererData::ICON_PLANET, "icon_store", "icon_hd"}));
}

void RazOverPlanetsComponent::onLineAnswer(const SDKLineGetMetadataEvent& event) {
    // The line's part is over, and a later exception from it must not end the wait for the market.
    _line->removeEventListeners(this);
    // Kept because the market's answer arrives separately and is matched against these apps by
    // hash.
    _applications = event.lineApplications();
    const auto filter = make<SDKMarketMetadataFilterByApplication>();
    for (const auto& application : _applications)
        filter->add(application->hash());
    _market->addEventListener(SDKMarketGetApplicationMetadataEvent::MARKET_GET_APPLICATION_METADATA_COMPLETED, this,
                              &Self::onMarketAnswer);
    _market->addEventListener(SDKExceptionEvent::UNKNOWN_EXCEPTION, this, &Self::stopWaiting);
    _market->getApplicationMetadata(filter);
}

void RazOverPlanetsComponent::onMarketAnswer(const SDKMarketGetApplicationMetadataEvent& event) {
    stopWaiting();
    PlanetItems items = applicationItems(event.marketApplications());
    // The order of appending matters only for equal rankings, as the sort is stable.
    std::ranges::copy(launcherItems(), std::back_inserter(items));
    if (STORE_ENABLED)
        items.push_back(
            untaggedItem<PlanetDockItemRendererData>("store", "razover/planet/planet_add.png", LAST_RANKING));
    _items = arrangePlanets(std::move(items));
    showed();
}

void RazOverPlanetsComponent::stopWaiting() {
    // Also drops the listeners of a step that was not reached, so it can be called at any stage of
    // the wait, or when there is none.
    _line->removeEventListeners(this);
    _market->removeEventListeners(this);
    removeChild(std::exchange(_busyIndicator, nullptr));
}

PlanetItems RazOverPlanetsComponent::applicationItems(const MarketApplications& marketApplications) const {
    PlanetItems items;
    for (const auto& application : _applications) {
        // The running app does not offer itself.
        if (application->hash() == _context->session()->applicationKey())
            continue;
        // An app the market did not return gets a null record, and the line alone then tells
        // whether it is free.
        const auto market = std::ranges::find(marketApplications, application->hash(), &ISDKMarketApplication::hash);
        items.push_back(make<ApplicationPlanetDockItemRendererData>(
            application, market == marketApplications.end() ? nullptr : market->get()));
        // Without a launcher manager every app counts as not installed and so gets a tag.
        items.back()->isInstalled = _launcher && _launcher->isInstalled(application->uriScheme());
    }
    return items;
}

PlanetItems RazOverPlanetsComponent::launcherItems() const {
    if (!_launcher)
        return {};
    PlanetItems items;
    for (const auto& launcher : _launcher->applicationLaunchers()) {
        const auto pictured = as<moxcommon::IMoxApplicationCollectionable>(launcher);
        // A launcher that offers no icon address cannot be shown as a planet.
        if (!pictured)
            continue;
        const auto item =
            untaggedItem<LaunchablePlanetDockItemRendererData>(launcher->id(), pictured->iconUrl(), LAST_RANKING - 1);
        item->launcher = launcher;
        // The title stays empty for a launcher without an application, and the planet then shows
        // none.
        if (const auto application = launcher->application())
            item->title = application->title();
        items.push_back(item);
    }
    return items;
}

void RazOverPlanetsComponent::onItemTriggered(const DockItemEvent& event) {
    // The item's type chooses the action. What is neither an app nor a launchable item is the
    // store item, which is left to the listeners of the event.
    if (const auto planet = as<ApplicationPlanetDockItemRendererData>(event.item())) {
        track(TrackingConst::TOUCH_PLANET + planet->lineApplication->sku());
        if (_launcher)
            _launcher->openAppUrl(planet->lineApplication->hash());
    } else if (const auto launchable = as<LaunchablePlanetDockItemRendererData>(event.item())) {
        track(TrackingConst::TOUCH_PLANET + launchable->id);
        launchable->launch();
    } else {
        track(TrackingConst::TOUCH_PLANET_ADD);
        dispatchEvent(RazOverPlanetEvent(RazOverPlanetEvent::ADD_ITEM));
    }
}

void RazOverPlanetsComponent::track(const QString& name) {
    // Tracking is optional; without a manager the triggered action still runs.
    if (_trackingManager)
        _trackingManager->logEvent(name);
}

}  // namespace tidewheel::razover
