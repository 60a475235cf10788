#pragma once

// The base of the tests that watch whole lives of the application from outside, through tidewheel-player.

#include "support/core/LocalGateway.h"
#include "support/core/RuntimeTest.h"

#include <QDeadlineTimer>

namespace tidewheel {

// A running tidewheel-player.
class PlayerProcess {
public:
    explicit PlayerProcess(const QStringList& arguments);

    // Serves this process's sockets meanwhile. False when the player ends first or the deadline passes.
    bool runUntil(const std::function<bool()>& condition, QDeadlineTimer deadline = QDeadlineTimer::Forever);
    // Whether it got through all its steps.
    testing::AssertionResult finish();
    void kill();
    // Sends it the signal, and waits for it to end.
    void end(int signal);

    // What it has reported and logged so far.
    const QString& output();

private:
    QProcess _process;
    QString _output;
};

// One device, and a gateway that keeps account of the rounds that the device has saved and sent.
class Household {
public:
    // Whether what the gateway logs goes to this program's standard error, or is kept for gatewayLog().
    enum class GatewayLog { Shown, Kept };

    explicit Household(GatewayLog log = GatewayLog::Shown);

    QString dataFolder() const { return _folder.filePath("data"); }
    LocalGateway& gateway() { return _gateway; }
    QString gatewayLog() const;
    int requestCount() const { return int(_relay.requests().size()); }

    // Every life has a day and a seed of its own. `steps` may begin with options.
    std::unique_ptr<PlayerProcess> begin(const QString& steps);
    // A whole life, which must succeed; returns its output.
    QString live(const QString& steps);
    // Holds the device to the rounds that a life's output reports.
    void noteSavedRounds(const QString& output);
    int savedRounds() const { return int(_saved.size()); }
    // Lets the device synchronise, and expects every noted round to have arrived.
    void expectNothingLost();

    bool isPhone = false;
    bool isOnline = true;
    int firstSeed = 1;

private:
    // From and to, in seconds.
    using Span = std::pair<qint64, qint64>;

    QList<qint64> datesOfRoundsSent() const;
    QString gatewayLogFile() const { return _folder.filePath("gateway.log"); }

    QTemporaryDir _folder;
    GatewayLog _log;
    LocalGateway _gateway{_log == GatewayLog::Kept ? gatewayLogFile() : QString()};
    GatewayRelay _relay{_gateway.address()};
    int _lives = 0;
    QList<Span> _saved;
};

class EnduranceTest : public RuntimeTest {
protected:
    // The number in an environment variable, through which a long run is asked for.
    static int setting(const char* variable, int brief);
    static int seed() { return setting("TIDEWHEEL_SEED", 1); }
    // Every file below the folder.
    static QStringList filesIn(const QString& folder, const QString& pattern = "*");
};

}  // namespace tidewheel
