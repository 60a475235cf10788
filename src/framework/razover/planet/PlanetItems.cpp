/*
 * Turns app records into dock items and puts the items in order. An item takes its title, flags
 * and ranking from the line's record, while the store's record can only settle whether it is free.
 * The arranging works on a sorted copy and sets the hub aside until the others have their places.
 */
#include "framework/razover/planet/PlanetItems.h"

#include "sdk/context/service/metadata/MetadataHelper.h"

#include <algorithm>

namespace tidewheel::razover {
namespace {

using namespace platform::sdk;

// An app that is unlocked from within is free to fetch. The store's word counts before the line's.
bool isFreeToFetch(const ISDKLineApplication& application, const ISDKMarketApplication* market) {
    constexpr auto UNLOCK_PRODUCT = "unlock_product_id";
    // Where the store's record has the variable, it decides alone: a filled value means free and a
    // blank one means not free, whatever the line says.
    if (market && market->variables() && market->variables()->has(UNLOCK_PRODUCT))
        return !MetadataHelper::getAsString(market->variables()->get(UNLOCK_PRODUCT)).trimmed().isEmpty();
    return MetadataHelper::getAsBoolean(application.variables()->get("is_free"));
}

}  // namespace

ApplicationPlanetDockItemRendererData::ApplicationPlanetDockItemRendererData(Ref<ISDKLineApplication> application,
                                                                             const ISDKMarketApplication* market)
    : lineApplication(application) {
    id = QString::number(application->id());
    title = application->title();
    localIconUrl = MoxPlanetConfig::getLocalFilePath(*application);
    isFree = isFreeToFetch(*application, market);
    isMother = MetadataHelper::getAsBoolean(application->variables()->get("is_mother"));
    // Without such a resource the ranking stays 0 and the icon address stays unset. An empty file
    // list or a null address also leaves it unset.
    if (const auto resource = application->resources()->retrieveByResourceCategoryName(ICON_PLANET)) {
        ranking = resource->ranking();
        const auto& files = resource->resourceFiles()->resources();
        if (!files.empty() && !files.front()->fileUrl().isNull())
            iconUrl = files.front()->fileUrl();
    }
}

void LaunchablePlanetDockItemRendererData::launch() const {
    if (launcher)
        launcher->launch();
}

QString MoxPlanetConfig::getLocalFilePath(const ISDKLineApplication& application) {
    static constexpr std::tuple<int, int, const char*> PLANETS[] = {
        {1, 19, "planet_zazz"}, {2, 3, "amber_reach"}, {4, 11, "tollgate"},   {14, 16, "quillmark"},
        {20, 21, "tidewheel"},  {17, 18, "brookfern"}, {12, 13, "lanternby"},
    };
    // Two ids share each picture: both 2 and 3 give razover/planet/amber_reach.png.
    for (const auto& [id, otherId, name] : PLANETS) {
        if (application.id() == id || application.id() == otherId)
            return QString("razover/planet/%1.png").arg(name);
    }
    return {};
}

Ref<PlanetDockItemRendererData> findHub(const PlanetItems& items) {
    const auto hub = std::ranges::find_if(items, [](const auto& item) { return item->isMother; });
    return hub == items.end() ? nullptr : *hub;
}

PlanetItems arrangePlanets(PlanetItems items) {
    // False sorts before true, so free items come first, each group by rising ranking. Equal items
    // keep the order in which they came in.
    std::ranges::stable_sort(items, {}, [](const auto& item) { return std::pair(!item->isFree, item->ranking); });
    const auto hub = findHub(items);
    PlanetItems arranged;
    int paidCount = 0;
    for (const auto& item : items) {
        // The hub is left out of the paid count too. A further item marked as hub is placed like
        // any other.
        if (item == hub)
            continue;
        // The count rises for paid items only, and the 1st, 4th and 7th go to the front, each
        // before the last. Free F1, F2 and paid P1 to P4 become P4 P1 F1 F2 P2 P3, and a hub then
        // lands between F1 and F2.
        const bool goesInFront = !item->isFree && ++paidCount % 3 == 1;
        arranged.insert(goesInFront ? arranged.begin() : arranged.end(), item);
    }
    if (hub)
        arranged.insert(arranged.begin() + std::ssize(arranged) / 2, hub);
    return arranged;
}

}  // namespace tidewheel::razover
