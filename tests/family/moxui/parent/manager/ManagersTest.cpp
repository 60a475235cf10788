/*
 * Checks the managers behind the parent area: how invocations become game events, when a relaunch
 * counts as a return, what reaches the install tracker, which version is offered, and how failures
 * and social links are worded. Each test launches against a scripted gateway and then watches the
 * event bus, the recorded calls or the messages. Settings and extensions that start-up reads are
 * in place before launch().
 */
#include "core/core/Clock.h"
#include "core/io/TextBundles.h"
#include "family/ane/ExtensionIds.h"
#include "family/moxui/parent/manager/NativeApplicationManager.h"
#include "family/moxui/parent/manager/SocialNetworkManager.h"
#include "family/moxui/parent/manager/VersionManager.h"
#include "support/core/StandIns.h"
#include "support/family/MoxUiTest.h"

namespace tidewheel::moxui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Managers = ScriptedMoxUiTest;

const QString OWN_KEY = "7d3a91c4e5b2408f9a6c1e0b52f8d417";

TEST_F(Managers, AnInvocationIsReadByPosition) {
    launch();
    // The names before "=" are ignored. In the fourth case the second value, "12abc", is the
    // profile and reads as 12, and the empty third is element 0. A parameter left out gives -1,
    // and a first value other than the own key gives invokedFromApp.
    const std::pair<QString, QString> cases[] = {
        {"tidewheel://fromApp=" + OWN_KEY + "&profileId=3&elementId=17", "launchGame 3 17"},
        {"tidewheel://fromApp=other&profileId=3&elementId=17", "invokedFromApp 3 17"},
        {"tidewheel://fromApp=" + OWN_KEY, "launchGame -1 -1"},
        {"tidewheel://a=" + OWN_KEY + "=x&elementId=12abc&profileId=", "launchGame 12 0"},
        {"tidewheel://&x", "invokedFromApp 0 -1"},
        {"no address", ""}};
    for (const auto& [address, expected] : cases) {
        const EventRecorder heard(bus(), {GameInvokeEvent::LAUNCH_GAME, GameInvokeEvent::INVOKED_FROM_APP});
        NativeApplication::instance().invoke({address});
        settle();
        // Stays empty when no event was heard, which is what the last case expects.
        QString sent;
        if (heard.count() > 0) {
            const auto& event = heard.last<GameInvokeEvent>();
            sent = substitute("{0} {1} {2}", {event.type(), event.profileId(), event.elementId()});
        }
        EXPECT_EQ(sent, expected);
    }
    EXPECT_FALSE(logged().contains(OWN_KEY));
}

TEST_F(Managers, ALaunchWithinAnHourOfLeavingIsAReturnFromAnotherApp) {
    launch();
    finishWork();
    NativeApplication::instance().setActive(false);
    const EventRecorder returns(bus(), {GameInvokeEvent::INVOKED_FROM_APP});
    const auto launchAgain = [&] {
        // A new manager stands for a new start of the application, so it can know of the earlier
        // departure only from what was stored.
        const auto manager = make<NativeApplicationManager>();
        manager->initialize();
        NativeApplication::instance().invoke({});
        settle();
    };
    advance(NativeApplicationManager::RELAUNCH_WINDOW - 1000);
    launchAgain();
    EXPECT_EQ(returns.count(), 1);
    // Now 1000 ms past the window, counted from the moment of leaving; the relaunch in between has
    // not started it anew.
    advance(2000);
    launchAgain();
    EXPECT_EQ(returns.count(), 1);
}

TEST_F(Managers, OnlyTheFirstInvocationIsReportedToTheInstallTracker) {
    const auto tracker = install<NativeExtensions, FakeExtensions>()->add(ane::ExtensionIds::INSTALL_TRACKING);
    configure("store", "apple");
    configure("adXActivated", "1");
    launch({"ADX7302://resume"});
    // A second invocation, which must add no further report; the one expected carries the scheme
    // of the launch address.
    NativeApplication::instance().invoke({});
    settle();
    EXPECT_THAT(tracker->calls, ElementsAre("reportAppResume(ADX7302,tidewheel7k2m9q,100200300)"));
}

TEST_F(Managers, AnotherVersionIsOfferedUnlessItWasDeclinedAndMayBe) {
    launch();
    finishWork();
    EXPECT_EQ(gateway.calls("application.getVersion").size(), 1);
    // Marks 9.0 as declined. That silences an optional update but not a mandatory one.
    context()->cacheManager()->set(VersionManager::CACHE_KEY + QString("9.0"), true);

    const auto offers = [&](const QString& name, bool isMandatory) {
        const Value version = Value::record({{"name", name}, {"is_mandatory", isMandatory}});
        gateway.answer("application.getVersion", Value::record({{"version", version}}));
        const EventRecorder popups(bus(), {UiNavigationEvent::SHOW_POPUP});
        MoxCommonContext::retreive<VersionManager>(ContextObjects::VERSION_MANAGER)->checkVersion();
        finishWork();
        // The count is tested first, so last() is never asked for an event that did not come.
        return popups.count() == 1 && popups.last<UiNavigationEvent>().screenName() == "updateVersionPopup";
    };
    // The running version is not offered even when it is mandatory.
    EXPECT_FALSE(offers(VersionManager::currentVersion(), true));
    EXPECT_FALSE(offers("9.0", false));
    EXPECT_TRUE(offers("9.0", true));
    EXPECT_TRUE(offers("9.1", false));
}

TEST_F(Managers, AFailureIsExplainedByItsCause) {
    launch();
    finishWork();
    const std::pair<Condition, QString> cases[] = {{Condition::Down, "connection_required_message"},
                                                   {Condition::Unavailable, "service_unavailable_message"},
                                                   {Condition::Up, "login_screen_forgot_pwd_email_nomatch"}};
    for (const auto& [condition, key] : cases) {
        gateway.setCondition(condition);
        accounts()->resetPassword("parent@example.org");
        finishWork();
        EXPECT_THAT(takeMessages(), ElementsAre(TextBundles::text(PARENT_BUNDLE, key)));
    }
}

TEST_F(Managers, ASocialLinkIsTheGatewayAndTheFilledTemplate) {
    // The link starts with the gateway's address, so the application is launched before it is
    // asked for.
    launch();
    EXPECT_EQ(SocialNetworkManager::getUrl(SocialNetworkManager::TWITTER, SocialNetworkManager::SHARE),
              gateway.address() + "/socialNetwork/post?application_key=" + OWN_KEY +
                  "&network=twitter&action_type=share");
}

}  // namespace
}  // namespace tidewheel::moxui
