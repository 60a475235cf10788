/*
 * Checks that a store keeps its contents through restarts, failed writes, kills and damaged files.
 * The tests change a store and have it written, at the end of the turn with flush or at once with
 * flushNow, and then read the files or open the store again to see what reached the disk. Faults
 * are real ones: a seccomp filter in a forked child breaks one step of a write, a plain file takes
 * the place of the stores' folder, or the stored bytes are altered.
 */
#include "core/io/LocalStore.h"
#include "core/io/Files.h"
#include "core/system/NativeApplication.h"
#include "support/core/RuntimeTest.h"

#include <QDir>

#include <csignal>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tidewheel {
namespace {

using testing::HasSubstr;
using testing::Not;

// Has the kernel give `outcome` to every later use of the system calls by this process.
void intercept(const std::vector<unsigned>& calls, unsigned outcome) {
    std::vector<sock_filter> filter{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const unsigned call : calls) {
        // On a match the jump skips nothing and reaches the return of the outcome; otherwise it
        // skips that return and goes on to the next comparison. Two calls thus make 1 + 2 * 2 + 1
        // = 6 instructions.
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, outcome));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    // Without the first call a process that has no privileges may not install a filter. Exit code
    // 2 is neither of the results that the parent expects, so a filter that was not installed
    // fails the test.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        _exit(2);
}

// The store kept here is closed by each call of reopened. A test that goes on changing it assigns
// the new one first; otherwise the old one is asked only for its paths and its size.
class Stores : public RuntimeTest {
protected:
    static Ref<LocalStore> reopened() {
        LocalStore::closeAll();
        // The name leads out of the folder and has a space, yet the file has to lie directly in
        // the stores' folder.
        return LocalStore::open("../a store");
    }

    Ref<LocalStore> store = reopened();
};

TEST_F(Stores, ChangesMadeInPlaceSurviveARestart) {
    const Value record = Value::record({{"when", Clock::date()}, {"none", nullptr}});
    record.setClassName("Round");
    store->set("round", record);
    // The change goes through the value that get returns, with no set on the store, and must still
    // be written.
    store->get("round").set("won", true);
    store->flush();
    settle();

    EXPECT_EQ(reopened()->get("round"), record);
    EXPECT_EQ(QFileInfo(store->path()).size(), store->size());
    EXPECT_EQ(QFileInfo(store->path()).path(), Files::storageFolder() + "/stores");
    // In Qt's permissions the low eight bits are those of the group and of others; the owner's lie
    // above them.
    EXPECT_EQ(QFile::permissions(store->path()).toInt() & 0xFF, 0) << "only the owner has access";

    reopened()->clear();
    NativeApplication::instance().exit();
    EXPECT_EQ(reopened()->size(), 0);
    EXPECT_FALSE(QFile::exists(store->copyPath())) << "nothing that was cleared stays on the disk";
}

TEST_F(Stores, AFailureOrAKillAtEachStepOfAWriteLeavesTheOldState) {
    for (const int rounds : {0, 1}) {
        store->set("rounds", rounds);
        ASSERT_TRUE(store->flushNow());
    }
    // A row lists the calls that can do the same step, since it depends on the libraries which of
    // them is used. If none of a row were caught, the write would succeed and the child would exit
    // with 1.
    const std::vector<unsigned> steps[] = {
        {SYS_link, SYS_linkat},
        {SYS_openat},
        {SYS_fchmod},
        {SYS_write},
        {SYS_fsync, SYS_fdatasync},
#ifdef SYS_rename
        {SYS_rename, SYS_renameat, SYS_renameat2},
#endif
    };
    for (const auto& step : steps) {
        for (const unsigned outcome : {SECCOMP_RET_ERRNO | ENOSPC, SECCOMP_RET_KILL_PROCESS}) {
            SCOPED_TRACE(testing::PrintToString(std::pair(step, outcome)));
            const pid_t child = fork();
            if (child == 0) {
                // A core dump would add a flag to the status, which would then differ from the
                // bare SIGSYS expected below.
                prctl(PR_SET_DUMPABLE, 0);
                store->set("rounds", 2);
                intercept(step, outcome);
                // Leaves without running the cleanup inherited from the test process, and with 0
                // only if the write was reported as failed.
                _exit(store->flushNow() ? 1 : 0);
            }
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_EQ(status, outcome == SECCOMP_RET_KILL_PROCESS ? SIGSYS : 0);
            for (const QString& file : {store->path(), store->copyPath()})
                EXPECT_EQ(LocalStore::decode(*Files::read(file))["rounds"], 1);
        }
    }
}

TEST_F(Stores, AFailedWriteIsReportedAndTriedAgain) {
    int failures = 0;
    store->writeFailed.add(owner(), [&] { ++failures; });
    const QString obstacle = Files::storageFolder() + "/stores";
    ASSERT_TRUE(Files::write(obstacle, "a file where the folder should be"));
    store->set("rounds", 1);
    store->flush();
    // A second flush in the same turn must not lead to a second try, hence the single failure.
    store->flush();
    settle();
    EXPECT_EQ(failures, 1);

    QFile::remove(obstacle);
    advance(5000);
    EXPECT_EQ(reopened()->get("rounds"), 1);
}

TEST_F(Stores, WhatCannotBeWrittenBeforeTheEndIsLoggedAsLost) {
    store->set("rounds", 1);
    ASSERT_TRUE(store->flushNow());
    LocalStore::writeBeforeExit();
    EXPECT_THAT(logged().toStdString(), Not(HasSubstr("lost")));

    const QString obstacle = Files::storageFolder() + "/stores";
    ASSERT_TRUE(QDir(obstacle).removeRecursively());
    ASSERT_TRUE(Files::write(obstacle, "a file where the folder should be"));
    // Whether the write is asked for at the end of the turn or at once, the date of the first unwritten change is kept.
    clock().setDate(QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
    store->set("rounds", 2);
    store->flush();
    const Ref<LocalStore> other = LocalStore::open("../another store");
    clock().setDate(QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
    other->set("rounds", 1);
    EXPECT_FALSE(other->flushNow());
    // Another failed write a day later must not move the date: the log has to say March 2, when
    // the value was set.
    clock().setDate(QDateTime(QDate(2026, 3, 3), QTime(9, 30)));
    EXPECT_FALSE(other->flushNow());
    LocalStore::writeBeforeExit();
    EXPECT_THAT(logged().toStdString(), HasSubstr("what changed in it since 2026-03-01T09:30:00 is lost"));
    EXPECT_THAT(logged().toStdString(), HasSubstr("what changed in it since 2026-03-02T09:30:00 is lost"));
}

TEST_F(Stores, ADamagedFileIsSetAsideAndNeverOverwritten) {
    QByteArray flipped = LocalStore::encode(Value::record({{"rounds", 1}}));
    flipped[flipped.size() - 2] ^= 2;
    // The second file to be set aside finds the name taken by the first and gets a 2 after it.
    for (const QByteArray& damaged : {flipped, QByteArray()}) {
        ASSERT_TRUE(Files::write(store->path(), damaged));
        store = reopened();
        EXPECT_FALSE(store->has("rounds"));
        EXPECT_TRUE(store->flushNow());
    }
    EXPECT_EQ(Files::read(store->path() + ".damaged"), flipped);
    // A missing file would give no value at all, which differs from the empty bytes expected here.
    EXPECT_EQ(Files::read(store->path() + ".damaged2"), QByteArray());
}

TEST_F(Stores, ADamagedFileGivesWayToItsCopy) {
    const auto damages = std::map<std::string, std::function<QByteArray(QByteArray)>>{
        {"truncated", [](QByteArray bytes) { return bytes.chopped(3); }},
        {"with a flipped byte",
         [](QByteArray bytes) {
             bytes[bytes.size() / 2] ^= 16;
             return bytes;
         }},
        {"garbage", [](const QByteArray&) { return QByteArray("not a store at all"); }},
        {"empty", [](const QByteArray&) { return QByteArray(); }},
    };
    const auto damage = [&](const QString& path, const std::string& how) {
        const QByteArray damaged = damages.at(how)(*Files::read(path));
        EXPECT_TRUE(Files::write(path, damaged));
        return damaged;
    };
    // The rounds that the store opens with, when its copy is so.
    const std::map<std::string, Value> copies = {
        {"whole", 2}, {"one write behind", 1}, {"missing", Value()}, {"also damaged", Value()}};
    for (const auto& [current, _] : damages) {
        for (const auto& [copy, rounds] : copies) {
            SCOPED_TRACE(current + ", its copy " + copy);
            // Each pair of damage and copy starts without the files set aside before, whose names
            // would be taken.
            ASSERT_TRUE(QDir(Files::storageFolder()).removeRecursively());
            store = reopened();
            // After these writes both the file and its copy hold 2, which a copy left whole gives
            // back.
            for (const int written : {1, 2}) {
                store->set("rounds", written);
                ASSERT_TRUE(store->flushNow());
            }
            const QByteArray damagedFile = damage(store->path(), current);
            QByteArray damagedCopy;
            if (copy == "one write behind")
                ASSERT_TRUE(Files::write(store->copyPath(), LocalStore::encode(Value::record({{"rounds", 1}}))));
            else if (copy == "missing")
                ASSERT_TRUE(QFile::remove(store->copyPath()));
            else if (copy == "also damaged")
                damagedCopy = damage(store->copyPath(), "truncated");

            store = reopened();
            EXPECT_EQ(store->get("rounds"), rounds);
            EXPECT_THAT(logged().toStdString(), HasSubstr("A stored file is damaged"));
            EXPECT_EQ(Files::read(store->path() + ".damaged"), damagedFile);
            if (copy == "also damaged") {
                EXPECT_EQ(Files::read(store->copyPath() + ".damaged"), damagedCopy);
            }
            // A kill before the next write finds the same.
            EXPECT_EQ(reopened()->get("rounds"), rounds);
            store = reopened();
            store->set("won", true);
            ASSERT_TRUE(store->flushNow());
            store = reopened();
            EXPECT_EQ(store->get("rounds"), rounds);
            EXPECT_EQ(store->get("won"), true);
        }
    }
}

}  // namespace
}  // namespace tidewheel
