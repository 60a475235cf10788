/*
 * Checks where the application launcher sends a parent: into an installed app, to a store page, or
 * to the opener of the ebook market. A scripted gateway answers each request for store records,
 * and a fake system opener decides which schemes count as installed and records each address
 * opened. Extensions and settings are put in place before start(), which launches and then forgets
 * the start-up requests, so the tests count only their own.
 */
#include "family/ane/ExtensionIds.h"
#include "family/moxui/parent/launcher/LauncherObservers.h"
#include "sdk/context/service/market/SDKPlatformMarketService.h"
#include "support/core/StandIns.h"
#include "support/family/MoxUiTest.h"

namespace tidewheel::moxui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const QString OWN_KEY = "7d3a91c4e5b2408f9a6c1e0b52f8d417";

// Every app that is asked about exists: its key is its scheme and the end of its store address.
class Launcher : public ScriptedMoxUiTest {
protected:
    Launcher() {
        gateway.script("market.getApplicationProperties", [](const Value& request) {
            const Value records = Value::list();
            for (const Value& key : request["filter"]["application_keys"].items())
                records.append(storeRecord(key.toText()));
            return ScriptedGateway::success(Value::record({{"market_applications", records}}));
        });
    }

    static Value storeRecord(const QString& key) {
        // Derived from the key, so a key has the same id in each answer of a run; the remainder
        // keeps it below one million.
        const Value application = Value::record({{"id", int(qHash(key) % 1'000'000)},
                                                 {"hash", key},
                                                 {"uri_scheme", key + "://fromApp={0}&profileId={1}&elementId={2}"}});
        const Value page = Value::record({{"field", "market_url"}, {"value", "https://example.org/" + key}});
        return Value::record({{"application", application}, {"properties", Value::list({page})}});
    }

    void start() {
        launch();
        finishWork();
        gateway.forgetCalls();
    }

    Ref<FakeUrlOpener> system = install<UrlOpener, FakeUrlOpener>();
};

TEST_F(Launcher, AnInstalledAppOpensAfterAShortDelayAndAnyOtherLeadsToItsStorePage) {
    start();
    system->installedSchemes = {"shapes"};
    getApplicationLauncher()->openAppUrl("shapes");
    finishWork();
    EXPECT_THAT(system->opened, IsEmpty());
    // The address is opened only after a delay, so the list is still empty above although the
    // gateway has already answered.
    advance(150);
    getApplicationLauncher()->openAppUrl("numbers");
    finishWork();
    advance(150);
    // The record for "shapes" was fetched by the first call, so the page opens without waiting,
    // and the gateway sees two requests in all, one for each app.
    getApplicationLauncher()->openStore("shapes");

    EXPECT_THAT(system->opened, ElementsAre("shapes://fromApp=" + OWN_KEY + "&profileId=0&elementId=-1",
                                            "https://example.org/numbers", "https://example.org/shapes"));
    EXPECT_EQ(gateway.calls().size(), 2);
    EXPECT_FALSE(logged().contains(OWN_KEY));
    EXPECT_FALSE(getApplicationLauncher()->isInstalled(""));
}

TEST_F(Launcher, TheHubAppIsFoundByItsSchemeAmongTheRecordsThatAnybodyFetched) {
    start();
    context()->service()->market()->getApplicationMetadata(
        make<sdk::SDKMarketMetadataFilterByApplication>(QStringList{"ollomotherus"}));
    finishWork();
    // Without the app its store page opens, with it the scheme does. The address then ends after
    // profileId, although the record's template goes on to elementId.
    for (const auto& installed : {QStringList(), QStringList{"ollomotherus"}}) {
        system->installedSchemes = installed;
        getApplicationLauncher()->openMotherApp();
        advance(150);
    }
    EXPECT_THAT(system->opened,
                ElementsAre("https://example.org/ollomotherus", "ollomotherus://fromApp=" + OWN_KEY + "&profileId=0"));
}

TEST_F(Launcher, AppsThatAnAnswerNamesAreFetchedAheadOnce) {
    const auto app = [](const QString& key) { return Value::record({{"id", int(key.size())}, {"hash", key}}); };
    start();
    // Only now, because the rate prompt asks for the product line at start-up.
    gateway.answer("line.getApplicationMetadata",
                   Value::record({{"applications", Value::list({app("a"), app("bb"), app("bb")})}}));
    // Makes "a" known beforehand. Each line answer then names "a" once and "bb" twice, yet only
    // one further request goes out, for "bb" alone.
    getApplicationLauncher()->openStore("a");
    finishWork();
    for (int answers = 0; answers < 2; ++answers)
        context()->service()->line()->getApplicationMetadata();
    finishWork();

    const auto requests = gateway.calls("market.getApplicationProperties");
    // Has to stop the test on failure, because the next line reads the second request.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1].request["filter"]["application_keys"], Value::list({"bb"}));
}

TEST_F(Launcher, OnTheEbookMarketStorePagesGoToItsOwnOpener) {
    const auto store = install<NativeExtensions, FakeExtensions>()->add(ane::ExtensionIds::EBOOK_STORE);
    configure("store", "nook");
    start();
    getApplicationLauncher()->openStore("shapes");
    finishWork();
    EXPECT_THAT(store->calls, ElementsAre("openApp(https://example.org/shapes)"));
    EXPECT_THAT(system->opened, IsEmpty());
}

}  // namespace
}  // namespace tidewheel::moxui
