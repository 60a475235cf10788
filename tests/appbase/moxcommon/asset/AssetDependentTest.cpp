/*
 * Checks that views gather the assets their decorators need, load them and decorate once loading
 * has ended, and that buttons and the XML list work on top of that loading. A decorator names its
 * dependencies, the view loads them and reports the end with an event, and the provider then hands
 * the assets out. Loading is asynchronous, so the tests call settle() before they look at results;
 * where they don't, the point is that something happens inside the call. Files come from the
 * "loading" fixture folder.
 */
#include "appbase/moxcommon/asset/SpriteButton.h"
#include "appbase/moxcommon/asset/XmlAssetManager.h"
#include "appbase/moxcommon/decorator/SpriteAssetDependentDecoratable.h"
#include "core/core/Error.h"
#include "core/io/Files.h"
#include "support/core/Fixtures.h"
#include "support/stage/StageTest.h"

namespace tidewheel::moxcommon {
namespace {

using namespace testing;

// A decorator that depends on one file, under its own name as id, and writes each call into the
// fixture's list so that order and number can be compared.
class Recording : public AbstractDecorator, public IAssetDependentDecorator {
public:
    Recording(QString url, QStringList& calls) : _url(std::move(url)), _calls(calls) {}

    void addDependencies(IAssetDependent* view) override { view->addDependency(make<AssetItem>(_url, _url)); }
    void decorate(IDecoratable*, EventDispatcher*) override { _calls.append("decorate " + _url); }
    void dispose() override { _calls.append("dispose " + _url); }

private:
    QString _url;
    QStringList& _calls;
};

class AssetDependentTest : public StageTest {
protected:
    AssetDependentTest() { Files::setApplicationFolder(fixturePath("loading")); }

    Ref<SpriteAssetDependentDecoratable> view = make<SpriteAssetDependentDecoratable>();
    // Built from view, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    EventRecorder events{view, {AssetDependentEvent::LOAD_FINISHED}};
    QStringList calls;
};

TEST_F(AssetDependentTest, AViewDecoratesOnceAllIsInAndLoadsMoreOnDemand) {
    const Decorators decorators{make<Recording>("red.png", calls), make<Recording>("broken.png", calls)};
    // A sleeping view passes its state on to its decorators, yet still loads and decorates.
    view->sleep();
    view->init(decorators);
    EXPECT_TRUE(decorators[0]->isSleeping());
    // More assets can be asked for only after the first load has ended.
    EXPECT_THROW(view->loadOnDemandAssets({}), Error);
    settle();
    // An asset that cannot be loaded does not hold back the decorating; its bitmap is simply
    // absent from the provider.
    EXPECT_THAT(calls, ElementsAre("decorate red.png", "decorate broken.png"));

    const auto provider = view->assetProvider();
    const auto pixels = provider->getAssetBitmapData("red.png");
    EXPECT_FALSE(provider->getAssetBitmap("broken.png"));
    view->loadOnDemandAssets({make<AssetItem>("face", "face.clip")});
    settle();
    EXPECT_TRUE(provider->getAssetClip("face"));
    // The event lists what this one request brought, not the two assets from init().
    EXPECT_THAT(events.last<AssetDependentEvent>().loadedAssets(), SizeIs(1));

    view->loadOnDemandAssets({make<AssetItem>("late", "red.png")});
    // Disposal abandons the load just begun, so the count stays at two. It also disposes the
    // provider's pixels, even though the test still holds a reference to them.
    view->dispose();
    settle();
    EXPECT_EQ(events.count(), 2);
    EXPECT_TRUE(pixels->isDisposed());
}

TEST_F(AssetDependentTest, NothingToLoadEndsInsideTheCallAndDisposalAbandonsALoad) {
    // Neither name leads to a load, so the end is reported before init() returns, with no
    // settle().
    view->init({make<Recording>("$other", calls), make<Recording>("note.txt", calls)});
    EXPECT_EQ(events.count(), 1);
    view->dispose();

    calls.clear();
    // The same view can be set up again after disposal. Dropped before its file is in, the
    // decorator is disposed without ever decorating.
    view->init({make<Recording>("red.png", calls)});
    view->dispose();
    settle();
    EXPECT_THAT(calls, ElementsAre("dispose red.png"));
}

TEST_F(AssetDependentTest, SixLoadAtOnceFromTheEnd) {
    AssetItems items;
    for (char id = 'a'; id <= 'h'; ++id)
        items.append(make<AssetItem>(QString(id), "beep.mp3"));
    const auto map = make<AssetMap>();
    events.listen(make<ExpansionAssetDependentBuilder>()->build(items, map), {AssetDependentEvent::LOAD_FINISHED});

    // Of the eight items, the last six, h down to c, are in the map as soon as build() returns; a
    // and b wait for a free place.
    EXPECT_EQ(map->ids().join(""), "cdefgh");
    settle();
    EXPECT_THAT(map->ids(), SizeIs(8));
    EXPECT_EQ(events.count(), 1);
}

TEST_F(AssetDependentTest, TheXmlManagerLoadsGroupsAndResolvesReferences) {
    const auto manager = make<XmlAssetManager>("assets.xml");
    EXPECT_THROW(manager->load({"beep"}), Error);
    // The group is asked for inside the callback because the list must have been read first, as
    // the throw above shows.
    manager->initialize([&] { manager->loadGroup("popups", [&] { calls.append("group"); }); });
    settle();
    ASSERT_TRUE(manager->getAssetBitmap("popup"));
    // A reference gives the very same object as the entry it points to, not a second copy.
    EXPECT_EQ(manager->getAsset("dialog"), manager->getAsset("popup"));
    EXPECT_TRUE(manager->getAssetClip("face"));
    EXPECT_FALSE(manager->getAsset("broken") || manager->getAsset("beep"));

    // What is already loaded calls back before load() returns, hence no settle() before the check.
    manager->load({"popup"}, [&] { calls.append("at once"); });
    EXPECT_THAT(calls, ElementsAre("group", "at once"));
    EXPECT_THROW(manager->load({"unlisted"}), Error);
    manager->destroyAssetGroup("popups");
    EXPECT_FALSE(manager->getAsset("popup"));

    const auto lost = make<XmlAssetManager>("missing.xml");
    lost->initialize([] { FAIL(); });
    settle();
    EXPECT_THAT(takeUncaughtErrors(), SizeIs(1));
}

TEST_F(AssetDependentTest, APressedButtonIsTintedAndShrinksAboutItsCentre) {
    const auto button = make<SpriteButton>("red.png");
    stage().addChild(button);
    settle();
    const QPointF center = centerOf(*button);

    stage().pointerPress(center);
    frames(7);
    // The press adds 1E of green and 64 of blue to the resting C80000 and leaves red as it was.
    // Seven frames are enough for tint and scale to reach their final values.
    EXPECT_EQ(colorAt(center), 0xC81E64U);
    EXPECT_DOUBLE_EQ(button->scaleX(), 0.95);
    EXPECT_EQ(centerOf(*button), center);

    // Sliding off with the pointer still down is enough to undo the pressed look.
    stage().pointerMove({500, 500});
    frames(7);
    EXPECT_EQ(colorAt(center), 0xC80000U);
    EXPECT_DOUBLE_EQ(button->scaleX(), 1);
    stage().pointerRelease({500, 500});

    button->setEnabled(false);
    stage().pointerPress(center);
    frames(7);
    EXPECT_DOUBLE_EQ(button->scaleX(), 1);
}

}  // namespace
}  // namespace tidewheel::moxcommon
