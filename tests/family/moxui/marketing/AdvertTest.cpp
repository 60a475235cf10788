/*
 * Checks that adverts are asked for, hidden and reported closed at the right moments. The
 * manager's calls go through the shared Chartboost object to a fake native extension, which
 * records them as text; sendStatus() plays the native side, and its messages come back as location
 * events of the manager. Decorators sit on top and report a closed advert to their view. The last
 * test launches the scripted application instead and uses the manager found in its context.
 */
#include "appbase/moxcommon/decorator/InterstitialDecorators.h"
#include "family/ane/Chartboost.h"
#include "family/moxui/parent/manager/ChartboostAdvertiserManager.h"
#include "support/core/StandIns.h"
#include "support/family/MoxUiTest.h"

namespace tidewheel {
namespace {

using namespace moxcommon;
using ane::Chartboost;
using testing::ElementsAre;
using LocationEvent = MoxAdvertiserLocationEvent;

class AdvertTest : public RuntimeTest {
protected:
    // With this answer the session counts as started; without it show() and hide() send nothing to
    // the extension.
    AdvertTest() { network->answers["chartboost_startSession"] = true; }

    void start() {
        manager->initialize("id", "signature");
        manager->startSession();
        network->calls.clear();
    }

    QStringList takeShows() { return std::exchange(network->calls, {}).filter("showInterstitial"); }

    // Member order matters: the fake is in place before the manager is made, and events needs the
    // manager as its source.
    Ref<FakeExtension> network = install<NativeExtensions, FakeExtensions>()->add(Chartboost::EXTENSION_ID);
    Ref<moxui::ChartboostAdvertiserManager> manager = make<moxui::ChartboostAdvertiserManager>();
    EventRecorder events{manager,
                         {LocationEvent::SHOW_LOCATION_COMPLETED, LocationEvent::HIDE_LOCATION_COMPLETED,
                          LocationEvent::CACHE_LOCATION_COMPLETED}};
};

TEST_F(AdvertTest, AShowIsSwitchedOnUntilItsOwnAdvertCloses) {
    start();
    manager->show("parent");
    // The same location is still pending, so this second call adds no further show.
    manager->show("parent");
    // A close for another location, or for none, does not end the show of "parent".
    network->sendStatus("didCloseInterstitial", "rewards");
    network->sendStatus("didCloseInterstitial");
    EXPECT_EQ(events.count(), 0);

    network->sendStatus("didCloseInterstitial", "parent");
    EXPECT_THAT(network->calls,
                ElementsAre("chartboost_setRequestInterstitial(true)", "chartboost_setDisplayInterstitial(true)",
                            "chartboost_showInterstitial(parent)", "chartboost_setRequestInterstitial(false)",
                            "chartboost_setDisplayInterstitial(false)"));
    EXPECT_THAT(events.types(), ElementsAre("showLocationCompleted"));
    EXPECT_EQ(events.last<LocationEvent>().location(), "parent");
}

TEST_F(AdvertTest, AHiddenLocationIsNeverReportedShown) {
    start();
    manager->show("parent");
    manager->show("rewards");
    manager->hide("rewards");
    // "parent" is still waiting, so display stays switched on; hiding that one too switches it
    // off.
    EXPECT_EQ(network->calls.last(), "chartboost_setDisplayInterstitial(true)");
    manager->hide("parent");
    EXPECT_EQ(network->calls.last(), "chartboost_setDisplayInterstitial(false)");
    // A late close for a location already hidden adds no event, as the list below shows.
    network->sendStatus("didCloseInterstitial", "rewards");

    manager->cache();
    EXPECT_EQ(network->calls.last(), "chartboost_cacheInterstitial()");
    network->sendStatus("didCacheInterstitial");
    EXPECT_THAT(events.types(),
                ElementsAre("hideLocationCompleted", "hideLocationCompleted", "cacheLocationCompleted"));
}

TEST_F(AdvertTest, WithoutASessionNothingIsShownAndNothingThrows) {
    manager->startSession();
    manager->show("parent");
    manager->hide("parent");
    EXPECT_TRUE(logged().contains("Chartboost appId can't be null"));
    EXPECT_TRUE(logged().contains("most be called before calling showInterstitial"));

    // With no answers the session does not start, even though id and signature are given.
    network->answers.clear();
    start();
    manager->show("parent");
    manager->hide("parent");
    EXPECT_FALSE(Chartboost::instance().hasCachedInterstitial());
    EXPECT_THAT(network->calls, testing::IsEmpty());

    Chartboost::instance().dispose();
    EXPECT_TRUE(network->disposed);
    start();
    EXPECT_THROW(Chartboost::instance().showMoreApps(), Error);
}

TEST_F(AdvertTest, TheGameMenuShowsOnceARunAndOtherViewsAtEveryStart) {
    start();
    const auto view = make<EventDispatcher>();
    EventRecorder closed(view, {MoxAdvertiserShowInterstitialEvent::ADVERTISER_INTERSTITIAL_CLOSED});
    for (int visit = 0; visit < 2; ++visit) {
        const Decorators decorators{make<MoxGameMenuAdvertiserShowInterstitialDecorator>(manager),
                                    make<MoxAdvertiserShowInterstitialDecorator>(manager, "rewards")};
        for (const auto& decorator : decorators) {
            decorator->decorate(nullptr, view);
            decorator->start();
            // A failure to load is reported to the view as a close, so the view is not left
            // waiting for an advert.
            if (visit == 0)
                network->sendStatus("didFailToLoadInterstitial", "gameMenu");
            decorator->dispose();
        }
    }
    // The decorators for "rewards" are disposed by now, so this close does not reach the view and
    // the count stays at 1.
    network->sendStatus("didCloseInterstitial", "rewards");

    EXPECT_THAT(takeShows(),
                ElementsAre("chartboost_showInterstitial(gameMenu)", "chartboost_showInterstitial(rewards)",
                            "chartboost_showInterstitial(rewards)"));
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.last<LocationEvent>().location(), "gameMenu");
}

using ShippedAdvertTest = ScriptedMoxUiTest;

TEST_F(ShippedAdvertTest, EveryShowEndsAtOnceAndNoCredentialIsLogged) {
    launch();
    const auto manager = MoxCommonContext::retreive<IAdvertiserManager>(ContextObjects::ADVERTISER_MANAGER);
    EventRecorder events(manager, {LocationEvent::SHOW_LOCATION_COMPLETED});
    manager->show("parent");
    // Unlike in the first test, a repeated show is reported too, since no advert stays pending
    // here.
    manager->show("parent");
    EXPECT_EQ(events.count(), 2);
    for (const auto& credential : {"appId", "appSignature"})
        EXPECT_FALSE(logged().contains(context()->config()->get(credential).textOr()));
}

}  // namespace
}  // namespace tidewheel
