#pragma once

// Runs the tidewheel-gateway that lies beside this program, on a free port that stays its own across restarts.
// While it is stopped, connections to its address are refused. Its standard error is this program's, or a file that
// every start appends to.

#include <QProcess>

#include <optional>

namespace tidewheel::gateway {

class GatewayProcess {
public:
    // It starts stopped.
    explicit GatewayProcess(QString dataFolder, const QString& errorFile = {});
    ~GatewayProcess();

    QString address() const;
    // What is given to the gateway besides its port and data folder, from its next start on.
    void setOptions(QStringList options) { _options = std::move(options); }
    bool isRunning() const { return _process.state() == QProcess::Running; }
    qint64 processId() const { return _process.processId(); }

    // Returns once it listens; throws Error when it cannot.
    void start();
    // Kills it without warning.
    void stop();
    // Sends it a signal, and gives its exit status once it has ended; none when the signal killed it.
    std::optional<int> stopWith(int signal);

private:
    QString _dataFolder;
    QStringList _options;
    QProcess _process;
    int _reservation;
    int _port;
};

}  // namespace tidewheel::gateway
