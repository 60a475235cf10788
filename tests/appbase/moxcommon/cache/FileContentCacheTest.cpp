/*
 * Checks which downloaded pictures are kept as files in the storage folder, under what name, and
 * that a kept copy replaces the download. A local server plays the remote side, and its handler is
 * swapped to change the answer. Loads go through a fresh cache, so the files on disk are all that
 * passes from one to the next.
 */
#include "appbase/moxcommon/cache/FileContentCache.h"

#include "core/core/Scheduler.h"
#include "core/io/Files.h"
#include "support/core/Fixtures.h"
#include "support/core/LoopbackServer.h"
#include "support/core/RuntimeTest.h"

#include <QDir>

namespace tidewheel::moxcommon {
namespace {

using namespace testing;

class FileContentCacheTest : public RuntimeTest {
protected:
    static QStringList copies() { return QDir(Files::storageFolder()).entryList(QDir::Files | QDir::Hidden); }

    // Each load is that of a new run, with nothing in memory.
    bool shows(const QString& source) {
        const auto cache = make<FileContentCache>();
        const auto request = cache->load(source);
        // The answer comes from outside the test's clock, so the wait for it comes first. settle()
        // then lets the work that follows it finish before the result is read.
        EXPECT_TRUE(until([] { return !OutsideWait::any(); }));
        settle();
        return request->complete();
    }

    // Declared before the server, whose handler reads it: it is ready earlier and destroyed later.
    const QByteArray picture = Files::read(fixturePath("loading/red.png")).value();
    LoopbackServer server{[this](const HttpExchange& exchange) { exchange.answer(picture); }};
};

TEST_F(FileContentCacheTest, APictureIsShownFromItsCopyOnceDownloaded) {
    const QString address = server.address() + "/apps/icon.png";
    EXPECT_TRUE(shows(address));
    EXPECT_THAT(copies(), ElementsAre(server.address().mid(7) + "_apps_icon.png"));

    server.setHandler([](const HttpExchange&) { FAIL() << "the copy should serve"; });
    EXPECT_TRUE(shows(address));
}

TEST_F(FileContentCacheTest, NoCopyIsKeptOfWhatIsNotAWholePicture) {
    const QString address = server.address() + "/icon.png";
    server.setHandler([](const HttpExchange& exchange) { exchange.drop(); });
    EXPECT_FALSE(shows(address));
    // This answer arrives whole but is not a picture, so a successful download alone is not enough
    // to be shown or copied.
    server.setHandler([](const HttpExchange& exchange) { exchange.answer("<html>Please log in</html>"); });
    EXPECT_FALSE(shows(address));
    EXPECT_THAT(copies(), IsEmpty());
}

TEST_F(FileContentCacheTest, AnAddressReachesNeitherLocalFilesNorTheStores) {
    // The picture exists at this place, so the refusal is due to the kind of address.
    EXPECT_FALSE(shows(Files::addressOf(fixturePath("loading/red.png"))));
    EXPECT_TRUE(shows(server.address())) << "a name without a path is shown, but not copied";
    EXPECT_THAT(copies(), IsEmpty());

    // With its slashes replaced, the climbing path becomes one plain file name, and the copy stays
    // in the storage folder.
    EXPECT_TRUE(shows(server.address() + "/../../stores/weather"));
    EXPECT_THAT(copies(), ElementsAre(server.address().mid(7) + "_.._.._stores_weather"));
}

}  // namespace
}  // namespace tidewheel::moxcommon
