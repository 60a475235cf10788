/*
 * Takes the expansion archive from a failed start through pop-ups and download to reading its
 * assets, and checks how a version code is chosen. ExpansionTest joins a real manager to a
 * FakeSite, which sets folder, free space, probe address and download list, and to a loopback
 * server that delivers an archive packed on the spot. Tests change the site between taps on
 * btnExpansion, and each tap tries again under the new conditions. loadZipFile() is called only
 * after INIT_COMPLETE.
 */
#include "appbase/common/expansion/ExpansionAssets.h"
#include "core/system/NativeApplication.h"
#include "family/moxui/parent/manager/MoxUiExpansionManager.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "support/core/Fixtures.h"
#include "support/core/LoopbackServer.h"
#include "support/core/StandIns.h"
#include "support/family/MoxUiTest.h"
#include "support/family/ParentAreaTest.h"

#include <QDir>

#include <zip.h>

namespace tidewheel {
namespace {

using namespace app::common;
using namespace moxui;
using testing::ElementsAre;

class FakeSite : public ExpansionSite {
public:
    QString sharedStorageFolder() const override { return folder; }
    qint64 freeSpace() const override { return space; }
    QString probeAddress() const override { return probe; }
    // Answers before it returns, so the caller has the list at once.
    void requestDownloadList(const std::function<void(const QString&)>& answer) override { answer(list); }

    QString folder;
    qint64 space = 1 << 30;
    QString probe;
    QString list;
};

// Paths come with and without a leading slash. "missing" has no entry in the archive, and "escape"
// has one whose path climbs out of the target folder.
constexpr auto ASSET_LIST = R"(<root><assets><group id="all">
    <asset id="picture">/art/button.png</asset> <asset id="sound">/sfx/beep.mp3</asset> <asset id="data">data.xml</asset>
    <asset id="clip">art/box.clip</asset> <asset id="missing">/art/none.png</asset> <asset id="escape">../escape.mp3</asset>
    </group></assets></root>)";

QByteArray packArchive(const QString& path) {
    const QByteArray beep = Files::read(fixturePath("sound/beep.mp3")).value();
    const std::map<std::string, QByteArray> entries{
        {"assets.xml", ASSET_LIST},
        {"art/button.png", Files::read(Files::applicationPath("razover/expansion/button.png")).value()},
        {"art/box.clip", "symbol Box\n part rect 0,0,30,20 fill #FF0000"},
        {"sfx/beep.mp3", beep},
        {"../escape.mp3", beep},
        {"data.xml", "<data>hello</data>"},
    };
    zip_t* archive = zip_open(qPrintable(path), ZIP_CREATE, nullptr);
    // The final 0 leaves the bytes with the caller, and libzip reads them only in zip_close(). The
    // map must therefore live until the archive is closed.
    for (const auto& [name, bytes] : entries)
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
    zip_close(archive);
    return Files::read(path).value();
}

class ExpansionTest : public ParentAreaTest {
protected:
    ExpansionTest() {
        site->folder = scratchFolder() + "/shared";
        site->probe = server.address() + "/probe";
        site->list = goodList();
        manager->setAppPackage(file.appPackage);
        manager->setAppVersion("1.0.0");
        manager->setObbVersionCode(file.versionCode);
    }

    QString goodList() const {
        // A comma separates the entries and a bar separates name from address. mid(1) drops the
        // first character of the file name.
        return file.fileName().mid(1) + '|' + server.address() + "/main,patch.obb|" + server.address() + "/patch";
    }

    void start() {
        // The listener is added before init(), so the event is not lost even if init() raises it
        // at once.
        manager->addEventListener(ExpansionManagerEvent::INIT_COMPLETE, owner(), [this] { manager->loadZipFile(); });
        manager->init();
    }

    // Waits for the pop-up, and looks at it.
    bool shows(const QString& id) {
        // A timeout still leads to the screenshot below, which then shows what was on screen
        // instead.
        const bool shown = until([&] { return texts().contains(parentText("expansionError_" + id + "_text")); });
        frames();
        shot("expansion-" + id);
        return shown;
    }

    bool becomesReady() {
        // Counts recorded events, so it also succeeds when the archive became ready before the
        // wait began.
        return until([this] { return events.count(ExpansionManagerEvent::ZIP_FILE_READY) > 0; });
    }

    const ExpansionFile file{"org.example.game", "7"};
    const QByteArray archive = packArchive(scratchFolder() + "/packed.zip");
    // Members are created in the order written: the archive exists before the server that sends
    // it, and the site is installed before the manager is made.
    LoopbackServer server{
        [this](const HttpExchange& request) { request.answer(archive, request.path == "/gone" ? 404 : 200); }};
    Ref<FakeSite> site = install<ExpansionSite, FakeSite>();
    Ref<MoxUiExpansionManager> manager = make<MoxUiExpansionManager>(true);
    EventRecorder events{manager, {ExpansionManagerEvent::ZIP_FILE_READY, ExpansionManagerEvent::FATAL_ERROR}};
};

TEST_F(ExpansionTest, EachObstacleHasItsPopUpAndTheArchiveArrivesInTheEnd) {
    useTablet("fr_FR");
    site->probe = LoopbackServer::deadAddress();
    // Just too little: the download needs slightly more than 6/5 of the archive. For 1001 bytes
    // the division gives 1201, which is refused, and the 2 bytes added later make 1203, which is
    // enough.
    site->space = archive.size() * 6 / 5;
    start();
    ASSERT_TRUE(shows("noFile"));
    tap("btnExpansion");
    ASSERT_TRUE(shows("noConnection"));
    // The server answers this address with 404, yet the next obstacle is space: for the probe an
    // answer of either kind counts as a connection.
    site->probe = server.address() + "/gone";
    tap("btnExpansion");
    ASSERT_TRUE(shows("notEnoughSpace"));
    // Nothing may be created on disk before the space is known to suffice.
    EXPECT_FALSE(QDir(site->folder).exists());

    site->space += 2;
    QList<HttpExchange> transfers;
    server.setHandler([&](const HttpExchange& request) {
        transfers.append(request);
        // Only the first request is answered here. The second stays open, so the test can feed the
        // download by hand.
        if (transfers.size() == 1)
            request.answer(archive);
    });
    tap("btnExpansion");
    ASSERT_TRUE(shows("downloading"));
    ASSERT_TRUE(until([&] { return transfers.size() == 2; }));
    // The header announces the full length but only half the body follows, which holds the bar
    // near 0.5 until the rest is written. Both halves are cut at size() / 2, so an odd length
    // loses no byte.
    transfers[1].socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(archive.size()) + "\r\n\r\n" +
                               archive.first(archive.size() / 2));
    ASSERT_TRUE(until([] { return find("fill").scaleX() > 0.4; }));
    shot("expansion-halfway");
    transfers[1].socket->write(archive.sliced(archive.size() / 2));

    ASSERT_TRUE(becomesReady());
    EXPECT_EQ(Files::read(file.localPath()), archive);
    EXPECT_THAT(texts(), testing::IsEmpty());
}

TEST_F(ExpansionTest, AFailedDownloadTouchesNothingAndOffersARetry) {
    start();
    ASSERT_TRUE(shows("noFile"));
    // In turn: an empty list, a name without an address, a name that climbs out of the folder, an
    // address answered with 404, and a file address, which is refused although that archive
    // exists.
    const QStringList badLists{"", "main.obb", "../../../../evil|" + server.address(),
                               "main.obb|" + server.address() + "/gone",
                               "main.obb|file://" + scratchFolder() + "/packed.zip"};
    for (const QString& list : badLists) {
        site->list = list;
        tap("btnExpansion");
        ASSERT_TRUE(shows("noConnection")) << qPrintable(list);
    }
    EXPECT_FALSE(QDir(site->folder).exists());
    EXPECT_FALSE(QFile::exists(scratchFolder() + "/evil"));

    site->list = goodList();
    // A plain file in this place keeps the folder from being created, so the download fails on
    // writing rather than on the network.
    ASSERT_TRUE(Files::write(site->folder, "a file where the folder should be"));
    tap("btnExpansion");
    ASSERT_TRUE(shows("noConnection"));
    // Two texts mean that the pop-ups of the earlier failures have not piled up.
    EXPECT_EQ(texts().size(), 2);

    QFile::remove(site->folder);
    tap("btnExpansion");
    EXPECT_TRUE(becomesReady());
}

TEST_F(ExpansionTest, WithoutAVersionCodeTheButtonIsFatalAndTheBackKeyExits) {
    EventRecorder exits(&NativeApplication::instance(), {Event::EXITING});
    manager->setObbVersionCode({});
    start();
    ASSERT_TRUE(shows("fatalError"));
    tap("btnExpansion");
    EXPECT_THAT(events.types(), ElementsAre(ExpansionManagerEvent::FATAL_ERROR));
    // The tap has closed the pop-up, so the Back key no longer ends the application. loadZipFile()
    // brings the pop-up back, and the key works again.
    key(Qt::Key_Back);
    EXPECT_EQ(exits.count(), 0);

    manager->loadZipFile();
    key(Qt::Key_Back);
    EXPECT_EQ(exits.count(), 1);
}

TEST_F(ExpansionTest, APresentArchiveIsOpenedAndRead) {
    ASSERT_TRUE(Files::write(file.localPath(), archive));
    start();
    ASSERT_TRUE(becomesReady());
    EXPECT_TRUE(server.requests().isEmpty());

    // These are static members, set separately from the manager's own values, and are needed
    // before initialize() looks for the archive.
    ExpansionAssetManager::appPackage = file.appPackage;
    ExpansionAssetManager::obbVersionCode = file.versionCode;
    const auto assets = make<ExpansionAssetManager>("assets.xml", true);
    bool loaded = false;
    // The group is loaded from the callback because the asset list is known only once initialize()
    // has finished.
    assets->initialize([&] { assets->loadGroup("all", [&] { loaded = true; }); });
    ASSERT_TRUE(until([&] { return loaded; }));
    EXPECT_EQ(assets->getAssetBitmap("picture")->width(), 176);
    // The width of the rectangle drawn in art/box.clip, 30 by 20.
    EXPECT_EQ(assets->getAssetClip("clip")->width(), 30);
    EXPECT_TRUE(assets->getAssetSound("sound")->isPlayable());
    EXPECT_EQ(assets->getAssetXML("data").text(), "hello");
    EXPECT_FALSE(assets->getAsset("missing"));
    EXPECT_FALSE(assets->getAsset("escape"));
    EXPECT_FALSE(QFile::exists(Files::storageFolder() + "/escape.mp3"));
    EXPECT_TRUE(QFile::exists(ExpansionTempFolder::path() + "/sfx/beep.mp3"));

    // The archive has no such list. The callback must not run, and the error surfaces as an
    // uncaught one once settle() has let it through.
    make<ExpansionAssetManager>("none.xml", true)->initialize([] { ADD_FAILURE(); });
    settle();
    EXPECT_THAT(takeUncaughtErrors(), ElementsAre("[Expansion Asset Manager] - Error initializing Asset Manager"));
}

using ExpansionVersionTest = ScriptedMoxUiTest;

TEST_F(ExpansionVersionTest, TheCodeIsTheNewestThatIsNotAheadOfTheApplication) {
    // Version 1.4.228 corresponds to 1 * 1000000 + 4 * 1000 + 228 = 1004228. 1004229 is ahead of
    // it, so 1004100 is the largest left. An equal code is allowed, a fourth part changes nothing,
    // and a code that is no number is passed over.
    EXPECT_EQ(BaseExpansionManager::chooseVersionCode({"3", "1004229", "1004100"}, "1.4.228"), "1004100");
    EXPECT_EQ(BaseExpansionManager::chooseVersionCode({"1004228", "1004229"}, "1.4.228.9"), "1004228");
    EXPECT_EQ(BaseExpansionManager::chooseVersionCode({"2000001", "x"}, "2"), "");

    // The gateway is down from the start, so initialising must complete and settle on a code
    // without its answer.
    gateway.setCondition(Condition::Down);
    launch();
    const auto manager = MoxCommonContext::retreive<IExpansionManager>(ContextObjects::EXPANSION_MANAGER);
    EventRecorder events(manager, {ExpansionManagerEvent::INIT_COMPLETE});
    manager->setAppVersion(NativeApplication::instance().version());
    manager->init();
    ASSERT_TRUE(until([&] { return events.count() == 1; }));
    EXPECT_EQ(manager->obbVersionCode(), "1");
    EXPECT_EQ(ExpansionAssetManager::obbVersionCode, "1");
}

}  // namespace
}  // namespace tidewheel
