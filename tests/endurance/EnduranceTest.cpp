/*
 * Drives the player as a separate process and checks that no round saved in a household is lost. A
 * household starts its lives on one data folder, so that each finds what the last one left, and
 * notes the rounds that the player's output reports. At the end it goes online for one more life
 * and looks for each round in the requests that reached the relay, then compares the total in the
 * gateway's database.
 */
#include "endurance/EnduranceTest.h"

#include "core/io/Files.h"
#include "gateway/Database.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QRegularExpression>

#include <csignal>
#include <sys/prctl.h>

namespace tidewheel {

PlayerProcess::PlayerProcess(const QStringList& arguments) {
    _process.setProcessChannelMode(QProcess::MergedChannels);
    // Has the kernel kill the player if the test process dies first, so that none is left running.
    _process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    _process.start(QCoreApplication::applicationDirPath() + "/tidewheel-player", arguments);
}

bool PlayerProcess::runUntil(const std::function<bool()>& condition, QDeadlineTimer deadline) {
    auto& clock = dynamic_cast<VirtualClock&>(World::get<Clock>());
    // The condition is asked before the state of the process, so what became true just before its
    // end still counts.
    while (!condition()) {
        if (_process.state() == QProcess::NotRunning || deadline.hasExpired())
            return false;
        clock.advance(0);
        _process.waitForFinished(1);
    }
    return true;
}

testing::AssertionResult PlayerProcess::finish() {
    runUntil([] { return false; });
    // A program that could not be started also shows a normal exit with code 0, so that error is
    // asked for separately.
    if (_process.exitStatus() == QProcess::NormalExit && _process.exitCode() == 0 &&
        _process.error() != QProcess::FailedToStart)
        return testing::AssertionSuccess();
    // Of a process that crashed, the exit code is the signal that ended it.
    const char* const ended = _process.exitStatus() == QProcess::CrashExit ? " was ended by signal " : " ended with ";
    return testing::AssertionFailure() << "tidewheel-player " << qUtf8Printable(_process.arguments().join(' ')) << ended
                                       << _process.exitCode() << ":\n"
                                       << qUtf8Printable(output().right(12'000));
}

void PlayerProcess::kill() {
    _process.kill();
    _process.waitForFinished();
}

void PlayerProcess::end(int signal) {
    ::kill(pid_t(_process.processId()), signal);
    // Waits as finish does, since the player may handle the signal and take a while to end.
    runUntil([] { return false; });
}

const QString& PlayerProcess::output() {
    return _output += _process.readAll();
}

Household::Household(GatewayLog log) : _log(log) {}

QString Household::gatewayLog() const {
    return QString::fromUtf8(Files::read(gatewayLogFile()).value_or(QByteArray()));
}

std::unique_ptr<PlayerProcess> Household::begin(const QString& steps) {
    // The first life gets day 0 and the first seed, the third gets day 2 and the first seed plus
    // 2.
    const int day = _lives++;
    return std::make_unique<PlayerProcess>(
        QStringList{"--device", isPhone ? "phone" : "tablet", "--locale", "en_US", "--data-dir", dataFolder(),
                    "--gateway", isOnline ? _relay.address() : LoopbackServer::deadAddress(), "--days",
                    QString::number(day), "--seed", QString::number(firstSeed + day)} +
        steps.split(' '));
}

QString Household::live(const QString& steps) {
    const auto player = begin(steps);
    EXPECT_TRUE(player->finish());
    return player->output();
}

void Household::noteSavedRounds(const QString& output) {
    // The line break is part of the match, so a line cut off by a kill is not counted. A whole
    // line "round 100 160" gives the span from 100 to 160.
    static const QRegularExpression ROUND(R"(^round (\d+) (\d+)\n)", QRegularExpression::MultilineOption);
    for (const auto& round : ROUND.globalMatch(output))
        _saved.append({round.captured(1).toLongLong(), round.captured(2).toLongLong()});
}

// A round that is sent twice must not make up for one that is lost, so each is looked for by its date.
void Household::expectNothingLost() {
    isOnline = true;
    live("settle");
    const QList<qint64> sent = datesOfRoundsSent();
    for (const Span& round : _saved) {
        // The start is left out and the end taken in, so a date of 160 fits the span from 100 to
        // 160 but not one from 160 to 200.
        EXPECT_TRUE(std::ranges::any_of(sent, [&](qint64 date) { return date > round.first && date <= round.second; }))
            << "The round that ended at " << round.second << " was never sent";
    }
    gateway::Database database(_gateway.dataFolder() + "/gateway.sqlite");
    // TOTAL gives 0 for a table without rows, where SUM would give null.
    EXPECT_GE(database.first("SELECT TOTAL(nb_success) AS rounds FROM progression")["rounds"].toInt(), savedRounds());
}

QList<qint64> Household::datesOfRoundsSent() const {
    QList<qint64> dates;
    for (const HttpExchange& request : _relay.requests()) {
        if (request.contentType != Amf::CONTENT_TYPE)
            continue;
        for (const Amf::Message& call : request.packet().messages) {
            const Value parameters = call.value.at(0);
            // A call holds either a list of attempts or a single one, which is wrapped in a list
            // to go the same way.
            for (const Value& attempt : parameters["progressions"].orElse(Value::list({parameters})).items()) {
                if (attempt["succeeded"].isTruthy())
                    dates.append(QDateTime::fromString(attempt["date"].toText(), Qt::ISODate).toSecsSinceEpoch());
            }
        }
    }
    return dates;
}

int EnduranceTest::setting(const char* variable, int brief) {
    // A variable that is set but is not a number gives 0, not the brief value.
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariableIntValue(variable) : brief;
}

QStringList EnduranceTest::filesIn(const QString& folder, const QString& pattern) {
    QStringList files;
    for (QDirIterator file(folder, {pattern}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         file.hasNext();)
        files << file.next();
    // The iterator promises no order, so the paths are sorted to come out alike in every run.
    files.sort();
    return files;
}

}  // namespace tidewheel
