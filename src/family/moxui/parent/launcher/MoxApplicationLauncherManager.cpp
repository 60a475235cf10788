/*
 * Looks up, caches and acts on store records, which give an app's launch scheme and store address.
 * Records arrive in onStoreRecords() from the market service's answers and from the manager's own
 * commands. Observers announce application keys, and onApplicationsAdded() fetches the ones not
 * yet known; openAppUrl() and openStore() go through withStoreRecord(), which uses the cached
 * record or asks for it first. openSoon() decides between the app and its store page. Answers to
 * other callers are collected between initialize() and dispose().
 */
#include "family/moxui/parent/launcher/MoxApplicationLauncherManager.h"

#include "appbase/timer/ManagedTimer.h"
#include "core/system/NativeExtensions.h"
#include "core/system/UrlOpener.h"
#include "family/ane/ExtensionIds.h"
#include "family/moxui/command/service/MarketCommands.h"
#include "family/moxui/parent/config/SDKConfigProperty.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "family/moxui/parent/utils/UiGlobalUtils.h"
#include "sdk/context/SDKContext.h"
#include "sdk/context/service/metadata/MetadataHelper.h"

namespace tidewheel::moxui {

using moxcommon::MoxApplicationLauncherObserverEvent;
using sdk::SDKMarketGetApplicationMetadataEvent;

namespace {

constexpr Logger logger("MoxApplicationLauncherManager");

QString storeAddressOf(const sdk::ISDKMarketApplication& record) {
    return record.variables() ? sdk::MetadataHelper::getAsString(record.variables()->get("market_url")) : QString();
}

// Empty for a text that is no address.
QString schemeOf(const QString& address) {
    return address.contains("://") ? address.section("://", 0, 0) : QString();
}

// The empty checks matter because any text contains an empty one, so a record without a scheme
// would match everything. Case is ignored: "HubApp" and "hubapp2" match.
bool eitherContainsOther(const QString& one, const QString& other) {
    return !one.isEmpty() && !other.isEmpty() &&
           (one.contains(other, Qt::CaseInsensitive) || other.contains(one, Qt::CaseInsensitive));
}

}  // namespace

void MoxApplicationLauncherManager::initialize() {
    _marketService = MoxCommonContext::sdkContext()->service()->market();
    _marketService->addEventListener(SDKMarketGetApplicationMetadataEvent::MARKET_GET_APPLICATION_METADATA_COMPLETED,
                                     this, &MoxApplicationLauncherManager::onStoreRecords);
}

void MoxApplicationLauncherManager::dispose() {
    if (const auto service = std::exchange(_marketService, nullptr))
        service->removeEventListeners(this);
    _storeRecords.clear();
    // Forgotten together with the records, so that the same keys can be fetched again later.
    _requestedKeys.clear();
}

void MoxApplicationLauncherManager::addObserver(Ref<Observer> observer) {
    observer->addEventListener(MoxApplicationLauncherObserverEvent::APPLICATIONS_ADDED, this,
                               &MoxApplicationLauncherManager::onApplicationsAdded);
    _observers.push_back(std::move(observer));
}

// Takes its own reference: removeAllObservers() passes the last element of _observers, which the
// erase below destroys.
void MoxApplicationLauncherManager::removeObserver(Ref<Observer> observer) {
    observer->removeEventListeners(this);
    observer->dispose();
    std::erase(_observers, observer);
}

void MoxApplicationLauncherManager::removeAllObservers() {
    while (!_observers.empty())
        removeObserver(_observers.back());
}

void MoxApplicationLauncherManager::register_(const QString& id, Ref<Launcher> launcher) {
    _launchersById.insert(id, launcher);
    _launchers.push_back(std::move(launcher));
}

void MoxApplicationLauncherManager::openAppUrl(const QString& applicationKey, int) {
    withStoreRecord(applicationKey,
                    [this](const StoreRecord& record) { openSoon(record.uriScheme(), storeAddressOf(record)); });
}

void MoxApplicationLauncherManager::openStore(const QString& applicationKey, int) {
    withStoreRecord(applicationKey, [](const StoreRecord& record) { showStorePage(storeAddressOf(record)); });
}

// Also takes a whole launch address, as openSoon() passes it. An empty scheme and an error from
// the opener both count as not installed.
bool MoxApplicationLauncherManager::isInstalled(const QString& uriScheme) const {
    try {
        return !uriScheme.isEmpty() && World::get<UrlOpener>().canOpen(UiGlobalUtils::formatUriSheme(uriScheme));
    } catch (const Error&) {
        return false;
    }
}

void MoxApplicationLauncherManager::openMotherApp() {
    const QString address = UiGlobalUtils::getFormattedMotherAppUrl();
    // No application key is at hand here, so the record is found by its scheme. When none matches,
    // the store address stays empty.
    const auto hub = std::find_if(_storeRecords.cbegin(), _storeRecords.cend(), [&](const auto& record) {
        return eitherContainsOther(record->uriScheme(), schemeOf(address));
    });
    openSoon(address, hub == _storeRecords.cend() ? QString() : storeAddressOf(**hub));
}

void MoxApplicationLauncherManager::onStoreRecords(const SDKMarketGetApplicationMetadataEvent& event) {
    // The same record can come in twice, from the service's event and from a command's result; the
    // insert by hash then just replaces it.
    for (const auto& record : event.marketApplications())
        _storeRecords.insert(record->hash(), record);
}

void MoxApplicationLauncherManager::onApplicationsAdded(const MoxApplicationLauncherObserverEvent& event) {
    MoxMarketGetApplicationMetadataParameters missing;
    for (const QString& key : event.applicationKeys()) {
        if (!_storeRecords.contains(key) && !_requestedKeys.contains(key))
            missing.addApplication(key);
        // Marked within the loop, so for the keys a, b, a with b already stored just one a is
        // requested. The mark stays when the fetch fails, but withStoreRecord() asks again
        // regardless of it.
        _requestedKeys.insert(key);
    }
    if (!missing.applicationKeys)
        return;
    runCommand<MoxMarketGetApplicationMetadataCmd>(missing, this, [this](const auto& result) {
        if (result.resultEvent)
            onStoreRecords(*result.resultEvent);
    });
}

// With a cached record, use runs before this returns; otherwise it runs after the answer, and not
// at all if the record is still missing then.
void MoxApplicationLauncherManager::withStoreRecord(const QString& applicationKey,
                                                    const std::function<void(const StoreRecord&)>& use) {
    if (const auto record = _storeRecords.value(applicationKey)) {
        use(*record);
        return;
    }
    const MoxMarketGetApplicationMetadataParameters query{QStringList{applicationKey}};
    // Key and callback are captured by value, since the caller's references may be gone when the
    // answer comes.
    runCommand<MoxMarketGetApplicationMetadataCmd>(query, this, [this, applicationKey, use](const auto& result) {
        if (result.resultEvent)
            onStoreRecords(*result.resultEvent);
        if (const auto record = _storeRecords.value(applicationKey))
            use(*record);
    });
}

// The delay lets the tapped button answer before the application goes to the background.
void MoxApplicationLauncherManager::openSoon(const QString& launchAddress, const QString& storeAddress) {
    const auto open = [this, launchAddress, storeAddress] {
        // Checked when the delay is over, not at the tap.
        if (!isInstalled(launchAddress)) {
            showStorePage(storeAddress);
            return;
        }
        // The rest of the address holds the application key.
        logger.info("Opening the app of the scheme {0}", schemeOf(launchAddress));
        World::get<UrlOpener>().open(UiGlobalUtils::formatUriSheme(launchAddress));
    };
    timer::setManagedTimeout(weakly(this, open), DEFAULT_DELAY);
}

void MoxApplicationLauncherManager::showStorePage(const QString& address) {
    logger.info("Opening the store page {0}", address);
    if (address.isEmpty())
        return;
    // The Nook market opens the page through a native extension that is given the address, other
    // markets through the URL opener.
    if (!SupportedMarkets::isNook(UiGlobalUtils::currentMarket())) {
        World::get<UrlOpener>().open(address);
        return;
    }
    try {
        if (const auto store = World::get<NativeExtensions>().createContext(ane::ExtensionIds::EBOOK_STORE))
            store->call("openApp", {address});
    } catch (const Error&) {
        logger.warn("The e-book store did not open");
    }
}

}  // namespace tidewheel::moxui
