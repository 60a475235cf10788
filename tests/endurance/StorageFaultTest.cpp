/*
 * Makes the game's data folder full, read-only or damaged and checks that rounds saved earlier
 * survive. The tests hand the output of a run to noteSavedRounds() when its rounds have to last,
 * and expectNothingLost() settles the account at the end.
 */
#include "core/io/Files.h"
#include "endurance/EnduranceTest.h"

#include <QDir>
#include <QRegularExpression>

namespace tidewheel {
namespace {

using testing::HasSubstr;

constexpr auto CANNOT_WRITE = "Cannot write a file in";

class StorageFaults : public EnduranceTest {
protected:
    // Leaves a round in the queue.
    void playOffline() {
        // Signing up comes before isOnline is cleared, and the household stays offline until a
        // test sets the flag again.
        home.live("sign-up");
        home.isOnline = false;
        home.noteSavedRounds(home.live("enter=1 play=1"));
    }

    void setWritable(bool writable) {
        ASSERT_EQ(QProcess::execute("chmod", {"-R", writable ? "u+w" : "a-w", home.dataFolder()}), 0);
    }

    Household home;
};

TEST_F(StorageFaults, AFullDiskLosesNothingOldAndWhatIsNewIsSavedOnceThereIsRoom) {
    playOffline();
    const std::string fullToTheEnd = home.live("fill-disk enter=2 play=1").toStdString();
    EXPECT_THAT(fullToTheEnd, HasSubstr(CANNOT_WRITE));
    EXPECT_THAT(fullToTheEnd, HasSubstr("The game ends before a store could be written"));
    home.noteSavedRounds(home.live("enter=3 fill-disk play=1 free-disk wait=6"));

    home.expectNothingLost();
    // One round comes from playOffline() and one from the run whose disk was freed. The output of
    // the run that stayed full to the end is not noted.
    EXPECT_EQ(home.savedRounds(), 2);
    // Passes "a.store.copy" but catches "a.store.copy.part", because the lookahead wants the name
    // to end after "copy".
    const QRegularExpression halfWritten(R"(\.store\.(?!copy$))");
    EXPECT_THAT(filesIn(home.dataFolder(), "*.store.*").filter(halfWritten), testing::IsEmpty());
}

TEST_F(StorageFaults, AReadOnlyFolderLosesNothingOld) {
    playOffline();
    setWritable(false);
    home.isOnline = true;
    EXPECT_THAT(home.live("settle enter=2 play=1").toStdString(), HasSubstr(CANNOT_WRITE));
    setWritable(true);
    home.expectNothingLost();
}

TEST_F(StorageFaults, AFirstLaunchThatCanWriteNothingIsPlayable) {
    // The folder must exist first, for chmod fails on a missing path.
    QDir().mkpath(home.dataFolder());
    setWritable(false);
    EXPECT_THAT(home.live("sign-up enter=1 play=1").toStdString(), HasSubstr(CANNOT_WRITE));
    setWritable(true);
}

TEST_F(StorageFaults, DamagedFilesAreKeptAndTheRoundsQueuedInThemAreSent) {
    playOffline();
    const QStringList stores = filesIn(home.dataFolder(), "*.store");
    // Cutting three bytes off the end damages each store but leaves its copy whole.
    for (const QString& store : stores)
        ASSERT_TRUE(Files::write(store, Files::read(store)->chopped(3)));

    // The store opens from its copy, which holds the round.
    home.isOnline = true;
    const QString output = home.live("settle enter=1 play=1");
    EXPECT_THAT(output.toStdString(), HasSubstr("A stored file is damaged"));
    EXPECT_EQ(filesIn(home.dataFolder(), "*.damaged").size(), stores.size());
    home.noteSavedRounds(output);
    home.expectNothingLost();
}

}  // namespace
}  // namespace tidewheel
