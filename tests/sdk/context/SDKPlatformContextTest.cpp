/*
 * Runs a context through its start, its life cycle and its session, and checks what each leaves
 * behind. The ContextStart tests hand a configuration to the shared context through started, then
 * read back its values, its session and the log. The life cycle tests record events and compare
 * their order, as pauses hold requests back. The last ones start from a running platform and check
 * what signing out and clearing the guest's data change, and what they spare.
 */
#include "sdk/context/SDKPlatformContext.h"
#include "core/io/Files.h"
#include "sdk/SDKImplementationsConfig.h"
#include "sdk/context/config/SDKCustomContextConfig.h"
#include "sdk/context/config/SDKXMLContextConfig.h"
#include "sdk/context/manager/cache/SDKCacheManagerUtils.h"
#include "sdk/context/manager/cache/SDKCacheServiceManager.h"
#include "support/sdk/PlatformTest.h"

namespace tidewheel::platform::sdk {

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class ContextStart : public RuntimeTest {
protected:
    // Each call writes the same config.xml, so a second call replaces the file that an earlier
    // configuration points to. Use one configuration before making the next.
    Ref<ISDKContextConfig> configOf(const QByteArray& xml) {
        const QString path = scratchFolder() + "/config.xml";
        EXPECT_TRUE(Files::write(path, xml));
        return make<SDKXMLContextConfig>(Files::addressOf(path));
    }

    // The recorder has to listen before initialization is requested, or it could miss the event.
    // Exactly one INITIALIZED is expected whether the configuration can be read or not, which is
    // why the tests of bad files can use this too.
    Ref<ISDKContext> started(const Ref<ISDKContextConfig>& config) {
        const Ref<ISDKContext> context = SDK::getContext();
        const EventRecorder events(context, {SDKContextEvent::INITIALIZED});
        context->requestInitialization(config);
        advance(100);
        EXPECT_EQ(events.count(), 1);
        return context;
    }

    std::string log() const { return logged().toStdString(); }
};

TEST_F(ContextStart, ReadsTheShippedConfiguration) {
    const auto context = started(make<SDKXMLContextConfig>("/locale/context-config.xml"));
    const auto& config = *context->config();
    EXPECT_EQ(context->session()->gateway(), "http://127.0.0.1:8642");
    EXPECT_EQ(context->session()->applicationKey().size(), 32);
    EXPECT_EQ(context->session()->defaultOnlineDataServiceType(), "amf");
    EXPECT_EQ(config.getString("motherAppUrl"), "ollomotherUS://fromApp={0}&profileId={1}");
    EXPECT_TRUE(config.get("chartboost").has("appSignature"));
    EXPECT_FALSE(config.has("debug"));
    // The key has to be left out of the log even though the session has taken it over.
    EXPECT_THAT(log(), Not(HasSubstr(context->session()->applicationKey().toStdString())));
}

TEST_F(ContextStart, TurnsRepeatsItemsAndEmptyElementsIntoLists) {
    const auto context = started(configOf("<p><a><twice>x</twice><twice>y</twice><empty/><late/><late>z</late></a>"
                                          "<items><k>1</k><k>2</k><named>n</named></items><loose> a , b </loose></p>"));
    const auto& config = *context->config();
    // Values are found by their own name, without the group a around them. A repeated element
    // becomes a list, which getString joins with commas.
    EXPECT_EQ(config.getString("twice"), "x,y");
    EXPECT_THAT(config.getArray("empty"), ElementsAre(""));
    // The empty first element adds no entry: the list holds z alone, not an empty string and z.
    EXPECT_EQ(config.get("late"), Value::list({"z"}));
    // Repeated k elements become the list of the element around them, while a named one beside
    // them stays a value of its own.
    EXPECT_EQ(config.getString("items"), "1,2");
    EXPECT_EQ(config.getString("named"), "n");
    // The text is trimmed at its ends before it is split at the comma, so the spaces next to the
    // comma stay.
    EXPECT_THAT(config.getArray("loose"), ElementsAre("a ", " b"));
    // An unknown name gives no entries, unlike the empty element above, which gives one empty
    // string.
    EXPECT_THAT(config.getArray("unknown"), ElementsAre());
}

TEST_F(ContextStart, AppliesSessionOptionsAndDebugTokensWithoutLoggingThem) {
    const auto context = started(configOf("<p><session><persistentData>true</persistentData>"
                                          "<defaultOnlineDataServiceType>JSON</defaultOnlineDataServiceType></session>"
                                          "<debug><accountToken>secret</accountToken></debug></p>"));
    EXPECT_TRUE(context->session()->persistentData());
    EXPECT_EQ(context->session()->defaultOnlineDataServiceType(), "json");
    EXPECT_EQ(context->session()->accountToken()->token(), "secret");
    // No profile token was configured, so asking for it throws, and it is this call that leaves
    // the error in the log.
    EXPECT_THROW(context->session()->profileToken(), SDKProfileTokenError);
    EXPECT_THAT(log(), HasSubstr("ERROR: No Profile token found."));
    // Checked last, so that it covers what the token calls themselves write to the log.
    EXPECT_THAT(log(), Not(HasSubstr("secret")));
}

TEST_F(ContextStart, ABadConfigurationStillInitializesOffline) {
    // Functions rather than finished configurations, because three of them share one file, which
    // has to be written just before its own start.
    const std::function<Ref<ISDKContextConfig>()> configs[] = {
        [] { return make<SDKXMLContextConfig>("/missing.xml"); },
        [&] { return configOf("<p><gateway>x</p>"); },
        [&] { return configOf("<p><gateway>x</gateway><k>1</k></p>"); },
        [&] { return configOf("<p>text<gateway>x</gateway></p>"); },
    };
    for (const auto& config : configs) {
        const auto context = started(config());
        // Three of the files contain a gateway, two of them well formed up to and including it,
        // yet nothing is kept from a file that fails.
        EXPECT_FALSE(context->config()->has("gateway"));
        // The order matters: the session does not count as offline until the service has been
        // asked for.
        EXPECT_FALSE(context->session()->isOffline());
        EXPECT_TRUE(context->service());
        EXPECT_TRUE(context->session()->isOffline());
    }
    EXPECT_EQ(logged().count("FATAL: Config failed to initialize."), 4);
}

TEST_F(ContextStart, AStoreThatCannotBeWrittenWorksInMemory) {
    // A plain file takes the name the folder needs, so the folder cannot be made. This has to
    // happen before the context starts.
    ASSERT_TRUE(Files::write(Files::storageFolder() + "/stores", "a file in place of the folder"));
    const auto context = started(make<SDKCustomContextConfig>());
    context->cacheManager()->set("visits", 3);
    EXPECT_EQ(context->cacheManager()->get("visits"), 3);
}

TEST_F(ContextStart, UsesAnInstalledCacheAlsoTheSecondTime) {
    const auto installed = make<SDKCacheServiceManager>("own");
    SDKImplementationsConfig::setCacheManager(installed);
    const auto context = started(make<SDKCustomContextConfig>());
    EXPECT_EQ(context->cacheManager().get(), installed.get());

    // The same context starts again with the installed manager already in use, and has to be
    // completed by the time the call returns.
    context->requestInitialization(make<SDKCustomContextConfig>());
    EXPECT_EQ(context->status(), SDKContextStatus::COMPLETED);
}

using ContextLifeCycle = RuntimeTest;

TEST_F(ContextLifeCycle, ReportsEveryStateAndStatusInOrder) {
    const auto context = make<SDKContext>();
    const EventRecorder events(context, {"stateChanged", "statusChanged", "initialized"});
    context->requestInitialization();
    EXPECT_THAT(events.types(),
                ElementsAre("stateChanged", "statusChanged", "statusChanged", "statusChanged", "initialized"));
    // Events count from zero, so 2 is the second of the three status changes: the first leads to
    // requested, this one from there to processing.
    EXPECT_EQ(events.at<SDKContextStatusEvent>(2).currentStatus(), "processing");
    EXPECT_EQ(events.at<SDKContextStatusEvent>(2).previousStatus(), "requested");
}

TEST_F(ContextLifeCycle, APauseDefersStartAndFinishAndDestructionDropsThem) {
    const auto context = make<SDKContext>();
    EventRecorder events(context, {"resumed", "started", "destroyed"});
    context->requestPause();
    context->requestStart();
    context->requestFinish();
    // Start and finish are both held back by the pause, so the state is still empty. Resuming then
    // carries them out in the order they were requested.
    EXPECT_EQ(context->state(), "");
    context->requestResume();
    EXPECT_THAT(events.types(), ElementsAre("resumed", "started", "destroyed"));

    events.clear();
    context->requestPause();
    context->requestStart();
    // Destruction does not wait for the resume: destroyed comes before resumed, and the start held
    // back is dropped, so no started follows.
    context->requestDestruction();
    context->requestResume();
    EXPECT_THAT(events.types(), ElementsAre("destroyed", "resumed"));
}

TEST_F(ContextLifeCycle, AModuleFindsItsContextUntilThatIsDestroyed) {
    const SDKModuleInfo module{.size = {0, 250}, .launchParameters = {{"uid", "module"}}};
    const auto first = SDK::getContext(module);
    // The module gives no width, only 0, so the width falls back to 800 while its height of 250 is
    // kept.
    EXPECT_EQ(QSize(first->parameters().width(), first->parameters().height()), QSize(800, 250));
    // A context is matched by its uid against the one in the launch parameters. Until first
    // carries that uid, asking again gives a different context.
    EXPECT_NE(SDK::getContext(module).get(), first.get());

    first->setUid("module");
    EXPECT_EQ(SDK::getContext(module).get(), first.get());
    SDKImplementationsConfig::contextsManager()->pause();
    // Pausing the manager reaches the module's context and the default one alike.
    EXPECT_TRUE(first->paused());
    EXPECT_TRUE(SDK::getContext()->paused());

    first->requestDestruction();
    EXPECT_NE(SDK::getContext(module).get(), first.get());
}

using PlatformContext = PlatformTest;

TEST_F(PlatformContext, SigningOutHandsTheSessionBackToTheGuest) {
    EXPECT_TRUE(session()->profileToken()->isGuest());
    EXPECT_EQ(session()->sessionId(), "");
    signIn("parent", "child");
    EXPECT_TRUE(session()->sessionId().endsWith("-token-child"));

    const EventRecorder events(session(), {"sessionAccountTokenChanged", "sessionProfileTokenChanged"});
    // Setting the token the session already has sends no event, so the three calls below give two
    // events. The account's comes first, and clearing the account alone does not report a change
    // of profile.
    session()->setProfileToken(session()->profileToken());
    session()->setAccountToken(nullptr);
    session()->setProfileToken(nullptr);
    // Stops the test here if the count is wrong, since the lines below pick events by their place.
    ASSERT_EQ(events.count(), 2);
    EXPECT_TRUE(events.at<SDKSessionAccountTokenEvent>(0).accountToken()->isGuest());
    EXPECT_EQ(events.last<SDKSessionProfileTokenEvent>().oldProfileToken()->token(), "child");
    // The event carries no new profile, although the session goes on under the guest's token, as
    // its id shows.
    EXPECT_FALSE(events.last<SDKSessionProfileTokenEvent>().newProfileToken());
    EXPECT_TRUE(session()->sessionId().endsWith(SDKGuestProfileToken::TOKEN));
}

TEST_F(PlatformContext, ClearingTheGuestsDataSparesARealChildsRounds) {
    const SDKServiceDefinition save("test.save", {"access_token"});
    const QString guestKey = ISDKCacheManager::generateCacheKey(save, SDKGuestProfileToken::TOKEN);
    // Two rounds of the same service are queued, one for the guest and one for a child, so only
    // whose they are can tell them apart.
    cache()->addOfflineRequest({}, save, {SDKGuestProfileToken::TOKEN});
    const auto childsRound = cache()->addOfflineRequest("time-1-token-child", save, {"child"});
    cache()->set(guestKey, "drawing");
    // Notes the key as the guest's, next to the queued round, so that clearing has both a stored
    // value and a request to remove.
    SDKCacheManagerUtils::addAnonymousKey(*cache(), guestKey);

    context()->clearGuestData();
    EXPECT_THAT(cache()->offlineRequests(), ElementsAre(childsRound));
    // The drawing is gone, and the one key left is that of the queue, which still holds the
    // child's round.
    EXPECT_THAT(cache()->cacheData().keys(), ElementsAre("offline_request"));
}

}  // namespace

}  // namespace tidewheel::platform::sdk
