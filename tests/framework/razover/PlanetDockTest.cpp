/*
 * Puts a dock of planets on the test stage, works it with simulated fingers and a simulated clock,
 * and checks where the planets come to rest and which events are sent. The view area is 1024 wide
 * and a planet 200, so three planets fit while six have to scroll. The later tests need no stage:
 * they check the order in which planets are arranged and how an app comes to be marked as free.
 * Positions and events mean something only after the clock has been advanced, because gliding,
 * holding and loading take time.
 */
#include "framework/razover/planet/PlanetDock.h"

#include "core/core/Json.h"
#include "core/io/Files.h"
#include "support/core/LoopbackServer.h"
#include "support/stage/StageTest.h"

namespace tidewheel::razover {
namespace {

using namespace platform::sdk;

constexpr auto TRIGGERED = DockItemEvent::DOCK_ITEM_TRIGGERED;
constexpr auto SETTLED = DockEvent::DOCK_SCROLLING_COMPLETED;
constexpr auto PLANET = "razover/planet/tollgate.png";

class PlanetDockTest : public StageTest {
protected:
    // Planets of 200 pixels, the first of them free.
    void show(int count, const QString& iconUrl = PLANET, const QString& localIconUrl = {}) {
        BaseDock::Items items;
        for (int index = 0; index < count; ++index) {
            const auto item = make<PlanetDockItemRendererData>();
            item->title = "Planet";
            item->iconUrl = iconUrl;
            item->localIconUrl = localIconUrl;
            item->isFree = index == 0;
            item->isInstalled = index > 0;
            items.push_back(item);
        }
        dock->setFactory(make<PlanetDockItemRendererFactory>());
        dock->setViewArea({0, 0, 1024, 325});
        dock->setItems(items);
        stage().addChild(dock->view());
        dock->start();
        advance(200);
    }

    // Looks the renderer up through its item, so show() has to come first: before that there are
    // no items to index.
    PlanetDockItemRenderer& planet(int index) const {
        return *as<PlanetDockItemRenderer>(dock->getItemRendererByItem(dock->items().at(index)));
    }

    Ref<PlanetDock> dock = make<PlanetDock>();
    // Has to be declared after the dock, since members are built in order and the recorder listens
    // to the dock from the start.
    EventRecorder events{dock, {TRIGGERED, SETTLED}};
};

TEST_F(PlanetDockTest, AFewPlanetsStandCentredOnAnArcAndReturnAfterADrag) {
    show(3);
    // 512 is the middle of the 1024 wide view. The outer planet has the greater y, which is lower
    // on the stage, so the row forms an arch.
    EXPECT_EQ(planet(1).rect().center(), QPointF(512, 130));
    EXPECT_GT(planet(0).position().y(), planet(1).position().y());
    EXPECT_TRUE(planet(0).view()->getChildByName("tag"));
    EXPECT_FALSE(planet(1).view()->getChildByName("tag"));

    // The drag moves the row well away from the middle, yet with so few planets there is nowhere
    // to scroll to, and it glides back. Drag and return together send a single SETTLED.
    drag({100, 300}, {400, 300});
    EXPECT_GT(planet(1).rect().center().x(), 700);
    advance(3000);
    EXPECT_NEAR(planet(1).rect().center().x(), 512, 1);
    EXPECT_EQ(events.types(), QStringList{SETTLED});
}

TEST_F(PlanetDockTest, ATapOrAHoldTriggersOnceAndADragNever) {
    show(6);
    const QPointF point = planet(2).rect().center();
    tap(point);
    advance(2000);
    ASSERT_EQ(events.count(TRIGGERED), 1);
    EXPECT_EQ(events.at<DockItemEvent>(0).item(), dock->items()[2]);
    EXPECT_DOUBLE_EQ(planet(2).view()->getChildByName("title")->scaleX(), 1);

    // A hold fires by itself: the planet is shrunk to 0.85 about its own centre after 400, and the
    // second trigger arrives by 600 with the finger still down. The release that follows must not
    // add a third.
    stage().pointerPress(point);
    advance(400);
    EXPECT_EQ(planet(2).scaleX(), 0.85);
    EXPECT_NEAR(planet(2).rect().center().x(), point.x(), 1);
    advance(200);
    EXPECT_EQ(events.count(TRIGGERED), 2);
    stage().pointerRelease(point);

    stage().pointerPress(point);
    // The finger strays by 15 and comes back, so it lifts exactly where it pressed. That still
    // counts as a drag: having moved is what matters, not the distance at the end. The frames let
    // the dock notice each move.
    for (const double away : {15, 0}) {
        stage().pointerMove(point + QPointF(away, 0));
        frames(2);
    }
    stage().pointerRelease(point);
    advance(2000);
    EXPECT_EQ(events.count(TRIGGERED), 2);
}

TEST_F(PlanetDockTest, AFlickGlidesToTheEndAndFreezesDuringSleep) {
    show(6);
    // Planets outside the view are taken off the stage, as planet 5 is at the start and planet 0
    // at the end.
    EXPECT_FALSE(planet(5).view()->stage());
    drag({800, 300}, {560, 300}, 3);
    // Sleep falls in the middle of the glide. Time that passes meanwhile must not move the
    // planets, and waking must carry the glide on to its end.
    dock->sleep();
    const QPointF frozen = planet(5).position();
    advance(1000);
    EXPECT_EQ(planet(5).position(), frozen);

    dock->wakeup();
    advance(5000);
    // The last planet stops 20 short of the view's right edge, 1024 - 20 = 1004, which mirrors the
    // 20 before the first planet.
    EXPECT_NEAR(planet(5).rect().right(), 1004, 1);
    EXPECT_FALSE(planet(0).view()->stage());
    EXPECT_EQ(events.types(), QStringList{SETTLED});
}

TEST_F(PlanetDockTest, ScrollsAPlanetToTheMiddleUnlessItIsNearAnEnd) {
    show(6);
    // The first planet cannot reach the middle without pulling the row off its start, so nothing
    // moves and SETTLED is sent within the call. A real scroll, as to item 3 below, sends it only
    // after time has passed.
    dock->scrollTo(dock->items()[0]);
    EXPECT_EQ(events.count(SETTLED), 1);
    EXPECT_EQ(planet(0).position().x(), 20);

    dock->scrollTo(dock->items()[3]);
    advance(3000);
    EXPECT_EQ(events.count(SETTLED), 2);
    EXPECT_NEAR(planet(3).rect().center().x(), 532, 1);
}

TEST_F(PlanetDockTest, DisposedUnderAFingerItDoesNothingMore) {
    show(6);
    stage().pointerPress(planet(1).rect().center());
    dock->dispose();
    // Long enough for a hold to fire if its timer had outlived the dock; the release then checks
    // the same for a tap.
    advance(1000);
    stage().pointerRelease({});
    advance(1000);
    EXPECT_EQ(events.count(), 0);
    EXPECT_EQ(dock->view()->numChildren(), 0);
}

TEST_F(PlanetDockTest, ShowsOnlyStillPicturesFromTheWebOrTheShippedFiles) {
    // The same valid picture is used in the storage folder, on the server and as the fallback, so
    // a refusal there can only come from the address.
    const QByteArray picture = Files::read(Files::localPath(PLANET)).value();
    const QString outside = Files::storageFolder() + "/private.png";
    ASSERT_TRUE(Files::write(outside, picture));
    // The handler refers to the picture without copying it. Being declared later, the server is
    // destroyed first.
    const LoopbackServer server([&](const HttpExchange& request) { request.answer(picture); });

    show(1, server.address() + "/planet.png");
    EXPECT_TRUE(until([&] { return planet(0).ready(); }));

    // In turn: the storage folder by two kinds of address, a path that climbs out of the
    // application folder, two files that are not still pictures, a missing file and an empty name.
    for (const QString& refused :
         QStringList{Files::addressOf(outside), "app-storage:/private.png", QString("../") + PLANET,
                     "razover/host/zazz.svg", "razover/host/zazz-host.clip", "missing.png", ""}) {
        show(1, refused);
        EXPECT_FALSE(planet(0).ready()) << refused.toStdString();
        // A refused address must not spoil the planet: the local picture steps in.
        show(1, refused, PLANET);
        EXPECT_TRUE(planet(0).ready()) << refused.toStdString();
    }
}

// "F" is free and "P" paid, followed by the ranking; "*" marks a hub.
TEST(PlanetItemsTest, FreeAppsStandTogetherAroundTheHub) {
    // In the first case the hub F9 takes the middle of nine, the free apps 1 to 3 stand directly
    // beside it and the paid ones outside them. Without a hub the best ranks still gather in the
    // middle. With two hubs the given order is kept as it is.
    const std::pair<QString, QString> cases[] = {
        {"P5 P4 F3 P3 F9* P2 F2 P1 F1", "P4 P1 F1 F2 F9* F3 P2 P3 P5"},
        {"P1 P2 P3 P4", "P4 P1 P2 P3"},
        {"P0* F5* F1", "P0* F5* F1"},
        {"F1*", "F1*"},
    };
    for (const auto& [given, expected] : cases) {
        PlanetItems items;
        for (const QString& name : given.split(' ')) {
            items.push_back(make<PlanetDockItemRendererData>());
            items.back()->id = name;
            items.back()->isFree = name[0] == 'F';
            items.back()->ranking = name[1].digitValue();
            items.back()->isMother = name.endsWith('*');
        }
        QStringList arranged;
        for (const auto& item : arrangePlanets(items))
            arranged.append(item->id);
        EXPECT_EQ(arranged.join(' '), expected);
    }
}

TEST(PlanetItemsTest, TheStoreDecidesWhatIsFreeBeforeTheLineDoes) {
    // The arguments are pasted in as raw JSON, so a string has to bring its own quotes, while null
    // and false stand bare.
    const auto isFree = [](const QByteArray& lineSays, const QByteArray& field, const QByteArray& storeSays) {
        const auto line = make<SDKLineApplication>(parseJson(R"({"variables": {"is_free": )" + lineSays + "}}"));
        const auto market = make<SDKPlatformMarketApplicationFactory>()->create(
            parseJson(R"({"application": {"id": 1}, "market": {"id": 1}, "properties": [{"field": ")" + field +
                      R"(", "value": )" + storeSays + "}]}"));
        return make<ApplicationPlanetDockItemRendererData>(line, market)->isFree;
    };
    // When the store has an unlock_product_id, it overrules the line: "all" means free, a blank or
    // null means paid. With another field only, the line decides, and there "1" counts as true but
    // "yes" does not.
    EXPECT_TRUE(isFree("false", "unlock_product_id", R"("all")"));
    EXPECT_FALSE(isFree("true", "unlock_product_id", R"(" ")"));
    EXPECT_FALSE(isFree("true", "unlock_product_id", "null"));
    EXPECT_TRUE(isFree(R"("1")", "market_url", R"("x")"));
    EXPECT_FALSE(isFree(R"("yes")", "market_url", R"("x")"));
}

}  // namespace
}  // namespace tidewheel::razover
