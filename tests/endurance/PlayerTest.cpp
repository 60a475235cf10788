#include "endurance/EnduranceTest.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tidewheel {
namespace {

constexpr int GATEWAY_END_MS = 10'000;

// The player itself, with a gateway of its own.
class Player : public EnduranceTest {
protected:
    // A gateway that outlives its player would live on after the test too.
    ~Player() override {
        if (_gateway < 0)
            return;
        syscall(SYS_pidfd_send_signal, _gateway, SIGKILL, nullptr, 0);
        close(_gateway);
    }

    std::unique_ptr<PlayerProcess> begin(const QString& steps) {
        const QStringList options{"--seed", QString::number(seed()), "--data-dir", scratchFolder() + "/data"};
        auto player = std::make_unique<PlayerProcess>(options + steps.split(' '));
        EXPECT_TRUE(player->runUntil([&] { return watchGateway(); })) << player->finish().message();
        return player;
    }

    // Whether the gateway, watched since it started, has ended by now or ends soon.
    bool gatewayEnds() const {
        pollfd ending{.fd = _gateway, .events = POLLIN};
        return _gateway >= 0 && poll(&ending, 1, GATEWAY_END_MS) == 1;
    }

private:
    QString gatewayFolder() const { return scratchFolder() + "/data/gateway"; }

    // Finds the process that serves the folder, and keeps a handle that tells when it ends.
    bool watchGateway() {
        for (QDirIterator process("/proc", QDir::Dirs | QDir::NoDotAndDotDot); process.hasNext() && _gateway < 0;) {
            QFile commandLine(process.next() + "/cmdline");
            const QList<QByteArray> words =
                commandLine.open(QIODevice::ReadOnly) ? commandLine.readAll().split('\0') : QList<QByteArray>();
            if (const qsizetype at = words.indexOf("--data-dir"); at >= 0 && words.value(at + 1) == gatewayFolder())
                _gateway = int(syscall(SYS_pidfd_open, process.fileName().toInt(), 0));
        }
        return _gateway >= 0;
    }

    int _gateway = -1;
};

// Each game has 27 rounds to win, and starts afresh once they are won.
TEST_F(Player, PlaysEachGameToItsEndAndGoesOn) {
    const auto player = begin("sign-up enter=1 play=30 enter=2 play=30 enter=3 play=30 enter=1 play=1");
    ASSERT_TRUE(player->finish());
    EXPECT_EQ(player->output().count(QRegularExpression("^round ", QRegularExpression::MultilineOption)), 3 * 27 + 1);
    EXPECT_EQ(player->output().count("game complete after 27 rounds"), 3);
    EXPECT_TRUE(gatewayEnds());
}

// However the player ends, the kernel ends its gateway with it.
TEST_F(Player, TakesItsGatewayAlongWhenKilled) {
    const auto player = begin("enter=3 play=2 wait=100000");
    ASSERT_TRUE(player->runUntil([&] { return player->output().contains("round "); })) << player->finish().message();
    player->kill();
    EXPECT_TRUE(gatewayEnds());
}

// Ended as a terminal or a test runner ends it, it takes its gateway along and leaves no data folder behind.
TEST_F(Player, EndedBySigtermOrSigintLeavesNoDataFolder) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const QString temporary = scratchFolder() + '/' + QString::number(signal);
        ASSERT_TRUE(QDir().mkpath(temporary));
        qputenv("TMPDIR", temporary.toLocal8Bit());
        PlayerProcess player({"--seed", "1", "enter=3", "play=1", "wait=100000"});
        ASSERT_TRUE(player.runUntil([&] { return player.output().contains("round "); })) << player.finish().message();
        player.end(signal);
        EXPECT_THAT(QDir(temporary).entryList({"tidewheel-player-*"}, QDir::AllEntries | QDir::Hidden),
                    testing::IsEmpty())
            << "after signal " << signal;
    }
}

}  // namespace
}  // namespace tidewheel
