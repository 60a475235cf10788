/*
 * Picks a loopback port once, in the constructor, and runs the gateway on it as a child process.
 * The socket that picked the port stays bound until the destructor has stopped the child, so every
 * start passes the same port and the address never changes. Starting a running gateway or stopping
 * a stopped one does nothing, whereas stopWith throws when none runs.
 */
#include "gateway/GatewayProcess.h"

#include "core/core/Error.h"

#include <QCoreApplication>

#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tidewheel::gateway {

// A socket that is bound but never listens keeps others from being given the port.
GatewayProcess::GatewayProcess(QString dataFolder, const QString& errorFile)
    : _dataFolder(std::move(dataFolder)), _reservation(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in place{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* const address = reinterpret_cast<sockaddr*>(&place);
    socklen_t size = sizeof place;
    const int on = 1;
    // Port 0 lets the kernel choose, and getsockname writes its choice back into place.
    // SO_REUSEADDR comes after the bind, so the port is picked exclusively, yet the gateway, which
    // sets the option too, can bind it beside this socket.
    if (bind(_reservation, address, size) != 0 || getsockname(_reservation, address, &size) != 0 ||
        setsockopt(_reservation, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0)
        throw Error("No free port for the gateway");
    _port = ntohs(place.sin_port);

    if (errorFile.isEmpty())
        _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    else
        _process.setStandardErrorFile(errorFile, QIODevice::Append);
    // Runs in the child before the gateway's program is loaded. The kernel then kills the gateway
    // when the thread that started it ends, even if no destructor runs.
    _process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

GatewayProcess::~GatewayProcess() {
    stop();
    close(_reservation);
}

QString GatewayProcess::address() const {
    return "http://127.0.0.1:" + QString::number(_port);
}

void GatewayProcess::start() {
    if (isRunning())
        return;
    _process.start(QCoreApplication::applicationDirPath() + "/tidewheel-gateway",
                   QStringList{"--port", QString::number(_port), "--data-dir", _dataFolder} + _options);
    // The gateway prints its first line only once it listens, so output means that connections are
    // accepted. An early exit or a minute of silence throws.
    if (!_process.waitForReadyRead(60'000))
        throw Error("The gateway did not start");
}

void GatewayProcess::stop() {
    if (!isRunning())
        return;
    _process.kill();
    _process.waitForFinished();
}

std::optional<int> GatewayProcess::stopWith(int signal) {
    // The order matters: the process id is signalled only while the gateway runs, and waiting
    // starts only once the signal was sent.
    if (!isRunning() || ::kill(pid_t(_process.processId()), signal) != 0 || !_process.waitForFinished(60'000))
        throw Error("The gateway did not end");
    return _process.exitStatus() == QProcess::NormalExit ? std::optional(_process.exitCode()) : std::nullopt;
}

}  // namespace tidewheel::gateway
