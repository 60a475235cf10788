/*
 * Loads assets of several kinds through the shared proxy and checks which are there, in what order
 * they were made and which errors were reported. Assets travel in blocks: loadAssets queues a
 * block with a priority, the proxy works through its entries, and the end of loading is announced
 * by an event. The marker assets show the order, since making one adds its name to a list.
 * Archives and libraries are assets that bring further assets with them.
 */
#include "framework/shared/loading/GameAssetsProxy.h"

#include "core/core/ClassRegistry.h"
#include "framework/shared/loading/CubbyHubLoaders.h"
#include "framework/shared/loading/GameAssetsUtils.h"
#include "support/framework/HostedTest.h"

namespace tidewheel::games::shared {
namespace {

using namespace testing;

class GameAssetsProxyTest : public HostedTest {
protected:
    // The source serves as the id too, so the tests look an asset up by its file or class name.
    static Ref<GameAsset> asset(const QString& src, bool isMandatory = true) {
        return make<GameAsset>(src, src, isMandatory);
    }
    static bool has(const QString& id) { return GameAssetsProxy::getAsset(id) != nullptr; }

    static GameAssets listed(const QByteArray& mandatory) {
        return GameAssetsUtils::mandatoryAssetsOf(
            {XmlElement::parse("<base><mandatoryAssets>" + mandatory + "</mandatoryAssets></base>")});
    }

    // Clears the events before, so that an older one cannot end the wait, and again after, so that
    // a test sees just those that follow.
    void load(const GameAssets& assets) {
        events.clear();
        proxy->loadAssets(assets);
        ASSERT_TRUE(until([&] { return events.count() > 0; }));
        events.clear();
    }

    // An asset that notes when it is made.
    Ref<GameAsset> marker(const QString& name) {
        // A source that names a registered class is made by this function, so the list grows at
        // the moment when the block reaches the asset.
        ClassRegistry::add(name, [this, name] {
            made.append(name);
            return make<Sprite>();
        });
        return asset(name);
    }

    Ref<GameAssetsProxy> proxy = GameAssetsProxy::getInstance();
    EventRecorder events{proxy, {GameAssetsProxy::LOAD_COMPLETE, GameAssetsProxy::BUNDLE_EXTRACT_COMPLETE}};
    QStringList made;
};

TEST_F(GameAssetsProxyTest, LoadsEveryKindAndReleasesALevelsOwn) {
    load({asset("note.xml"), asset("beep.mp3"), asset("face.clip"), asset("Mouth")});
    proxy->loadAssets({asset("red.png")}, GameAssetsProxy::NORMAL_PRIORITY, true);
    advance(5);
    EXPECT_EQ(GameAssetsProxy::getAssetXML("note.xml").text(), "hello");
    EXPECT_EQ(GameAssetsProxy::getAssetSound("beep.mp3")->length(), 200);
    EXPECT_EQ(GameAssetsProxy::getAssetMC("Mouth")->totalFrames(), 10);
    EXPECT_EQ(GameAssetsProxy::getAssetBitmap("red.png")->width(), 100);
    // Asking for an asset as another kind than its own gives null.
    EXPECT_FALSE(GameAssetsProxy::getAssetSound("note.xml"));

    // An empty block with the level flag must not make the proxy forget red.png, which is still
    // released just below.
    proxy->loadAssets({}, GameAssetsProxy::NORMAL_PRIORITY, true);  // On the way to the rewards.
    proxy->destroyLevelAssets();
    EXPECT_FALSE(has("red.png"));
    EXPECT_TRUE(has("face.clip"));
    proxy->destroy();
    EXPECT_FALSE(has("face.clip"));
    EXPECT_THAT(takeReports(), IsEmpty());
}

TEST_F(GameAssetsProxyTest, AnUrgentBlockOvertakesTheRunningOneWhichSleepHeldBack) {
    proxy->loadAssets({marker("low")}, GameAssetsProxy::LOW_PRIORITY);
    proxy->loadAssets({marker("first"), asset("note.xml"), marker("resumed")});
    ASSERT_TRUE(until([&] { return !made.isEmpty(); }));
    // The proxy is put to sleep between two entries of the middle block, so the file that follows
    // must not arrive.
    proxy->sleep();
    advance(1000);
    EXPECT_FALSE(has("note.xml"));

    // There is no wakeup here: the new request sets the loading going again. The urgent block goes
    // in between, then the interrupted one is completed and the low one comes last, although it
    // was queued first. The three blocks end with a single event.
    proxy->loadAssets({marker("urgent")}, GameAssetsProxy::HIGH_PRIORITY);
    advance(10);
    EXPECT_THAT(made, ElementsAre("first", "urgent", "resumed", "low"));
    EXPECT_TRUE(has("note.xml"));
    EXPECT_EQ(events.count(), 1);
}

TEST_F(GameAssetsProxyTest, AMissingOrDamagedAssetIsReportedAndLoadingStillEnds) {
    for (const auto src : {"missing.mp3", "broken.xml", "broken.png", "missing.clip", "NoSuchClass"}) {
        SCOPED_TRACE(src);
        made.clear();
        // The same bad source comes twice. As an optional entry it is reported and passed over, so
        // "kept" is made; as a mandatory one it ends the block, so "dropped" is not. The block
        // after it still loads.
        EventRecorder block(proxy->loadAssets({asset(src, false), marker("kept"), asset(src), marker("dropped")}),
                            {BlockLoader::LOAD_COMPLETE, BlockLoader::LOAD_ERROR});
        load({marker("next")});

        EXPECT_THAT(block.types(), ElementsAre("LOAD_ERROR"));
        EXPECT_THAT(made, ElementsAre("kept", "next"));
        EXPECT_THAT(takeReports(), ElementsAre(StartsWith("ERROR"), StartsWith("ERROR"), StartsWith("FATAL_ERROR")));
    }
}

TEST_F(GameAssetsProxyTest, ALoaderHoldsItsFailureWhileAsleepAndIsFatalWhenUnheard) {
    const auto heard = make<CubbyHubURLLoader>();
    EventRecorder failures(heard, {CubbyHubURLLoaderEvent::ERROR});
    // Asleep before it starts, so the failure is reported at once but its event is held until the
    // wakeup.
    heard->sleep();
    heard->load("missing.xml");
    // A picture fails only after its file has been read.
    make<cubbyhub::SDKLoader>()->load("broken.png");
    settle();

    EXPECT_THAT(takeReports(), UnorderedElementsAre(StartsWith("ERROR"), StartsWith("FATAL_ERROR")));
    EXPECT_EQ(failures.count(), 0);
    heard->wakeup();
    EXPECT_EQ(failures.count(), 1);
}

TEST_F(GameAssetsProxyTest, AnArchiveGivesItsGoodEntriesWhateverTheOthers) {
    // Upper and lower case are mixed in the attribute names and values, and both have to be
    // understood. The three entries marked for automatic extraction are handled during the load
    // and the rest wait for extractAssetsBundle; a bad entry costs a report and does not stop
    // those after it.
    load(listed(R"(<bundle ID="zip" SRC="bundle.zip" type="ZIP">
        <asset id="a" autoextract="true">broken.mp3</asset><asset id="b" autoextract="true">broken.clip</asset>
        <asset AutoExtract="TRUE" id="beep">sounds/beep.mp3</asset>
        <asset id="c">broken.xml</asset><asset id="d">absent.xml</asset><asset id="e">red.png</asset>
        <asset id="note">note.xml</asset><asset id="face">face.clip</asset></bundle>)"));
    EXPECT_NEAR(GameAssetsProxy::getAssetSound("beep")->length(), 200, 1) << "at its true rate";
    EXPECT_FALSE(has("note"));
    EXPECT_THAT(takeReports(), ElementsAre(HasSubstr("broken.mp3"), HasSubstr("broken.clip")));

    GameAssetsProxy::extractAssetsBundle();
    settle();
    EXPECT_THAT(events.types(), ElementsAre("bundleExtractComplete"));
    // The archive itself is let go once its entries are out.
    EXPECT_TRUE(has("note") && has("face") && !has("zip"));
    EXPECT_THAT(takeReports(),
                ElementsAre(HasSubstr("broken.xml"), EndsWith("doesnt exist"), EndsWith("(unsupported type)")));

    // A file that is no archive at all is fatal, unlike a bad entry inside one.
    load(listed(R"(<bundle id="zip" src="note.xml" type="zip"/>)"));
    EXPECT_THAT(takeReports(), Contains(StartsWith("FATAL_ERROR")));
}

TEST_F(GameAssetsProxyTest, ALibraryMakesItsEntriesFromClassesAndOnDemandAssetsComeFromTheList) {
    // The class for an entry can carry the name of the library in front, level1_data for "data" in
    // level1.lib, or be the id alone, as with "dot". The list of on-demand assets is inside
    // "data", so a request made before the library is loaded returns false.
    ClassRegistry::add("level1_data", [] {
        return make<EmbeddedFile>(R"(<r><onDemandAssets><asset ID="beep">beep.mp3</asset></onDemandAssets></r>)");
    });
    ClassRegistry::add("dot", [] { return make<EmbeddedFile>("symbol Dot frames 3"); });
    EXPECT_FALSE(proxy->loadOnDemandAssets({"beep"}));
    load(listed(R"(<bundle id="l" src="assets/level1.lib" type="library">
        <asset id="absent">a.png</asset><asset id="dot">dot.clip</asset><asset id="data">data.xml</asset></bundle>)"));
    EXPECT_EQ(GameAssetsProxy::getAssetMC("dot")->totalFrames(), 3);

    // The unknown id comes first to show that it does not keep the next one from loading.
    proxy->loadOnDemandAssets({"other", "beep"});
    advance(5);
    EXPECT_TRUE(has("beep"));
    EXPECT_THAT(takeReports(),
                ElementsAre(EndsWith("xmlAsset is null"), HasSubstr("absent"), HasSubstr("other  not found")));
}

}  // namespace
}  // namespace tidewheel::games::shared
