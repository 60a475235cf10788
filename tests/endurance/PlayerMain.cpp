// tidewheel-player: one life of the real application on a virtual clock, for the endurance tests to watch, starve and
// kill. It takes its steps from the command line and reports on standard output. See docs/testing.md.

#include "core/core/Log.h"
#include "core/core/Random.h"
#include "core/core/Scheduler.h"
#include "core/io/Files.h"
#include "core/system/CommandLine.h"
#include "core/system/NativeApplication.h"
#include "endurance/Family.h"
#include "endurance/RandomPlayer.h"
#include "family/moxui/MoxUi.h"
#include "family/moxui/parent/manager/SynchManager.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "gateway/GatewayProcess.h"
#include "weather/Start.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tidewheel::games::zumi::weather {
namespace {

constexpr double MINUTE = 60'000;
constexpr int ACTS_BETWEEN_OUTAGES = 150;

void report(const QString& line) {
    std::printf("%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

// Root, too, is then bound by the permissions of files, and so is its own gateway: a program that regained its
// privileges when it starts would lose the signal that ends it with the player, and could outlive a crash.
void dropPrivileges() {
    prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3]{};
    syscall(SYS_capset, &header, none);
}

// Files can still be made, but every write breaks off after the first few bytes.
void setDiskFull(bool isFull) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = isFull ? 10 : limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// The write end of a pipe that a signal handler writes the signal's number to, for the event loop to read.
std::array<int, 2> signalPipe{-1, -1};

void onEndingSignal(int signal) {
    const int error = errno;
    const char number = char(signal);
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &number, 1);
    errno = error;
}

class Life : public Object {
public:
    Life() {
        endOnSignals();
        LaunchOptions::declare(_parser);
        _parser.addOptions({{"seed", "Seeds the game's chance and the player's.", "N", "1"},
                            {"days", "Sets the date so many days ahead.", "N", "0"},
                            {"assets", "Another application folder.", "DIR"},
                            {"gateway-data", "Where its own gateway keeps its data (DATA-DIR/gateway).", "DIR"},
                            {"lenient", "Goes on after an uncaught error, as the game does."},
                            {"verbose", "Logs every level."}});
        _parser.addPositionalArgument("STEP", "See docs/testing.md.", "STEP...");
        parseOrExit(_parser, QCoreApplication::arguments(), [this] { _options = LaunchOptions::read(_parser); });
    }

    int run() {
        try {
            start();
            for (const QString& step : _parser.positionalArguments())
                perform(step.section('=', 0, 0), step.section('=', 1).toInt());
        } catch (const Error& error) {
            report(_driver ? _driver->tree() : QString());
            report(QString("failed after %1 ms: %2").arg(qint64(Clock::now())).arg(error.message()));
            return 1;
        }
        NativeApplication::instance().exit();
        return 0;
    }

private:
    // SIGTERM and SIGINT end the life as they would have by themselves, but once the gateway and the data folder,
    // which nothing else would remove, are gone.
    void endOnSignals() {
        if (::pipe2(signalPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        for (const int signal : {SIGTERM, SIGINT})
            std::signal(signal, onEndingSignal);
        _signals.emplace(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(&*_signals, &QSocketNotifier::activated, &*_signals, [this] {
            char number = 0;
            if (::read(signalPipe[0], &number, 1) != 1)
                return;
            _ownGateway.reset();
            _folder.reset();
            std::signal(number, SIG_DFL);
            std::raise(number);
        });
    }

    void start() {
        const quint32 seed = _parser.value("seed").toUInt();
        Random::seed(seed);
        _chance.seed(seed);
        _clock->setDate(Clock::date().addDays(_parser.value("days").toInt()));
        if (_parser.isSet("verbose"))
            Log::setConsoleLevel(LogLevel::Debug);
        if (_parser.isSet("assets"))
            Files::setApplicationFolder(_parser.value("assets"));
        if (_options.dataFolder.isEmpty())
            _options.dataFolder = _folder.emplace().filePath("data");
        if (_options.gateway.isEmpty()) {
            _ownGateway
                .emplace(_parser.isSet("gateway-data") ? _parser.value("gateway-data")
                                                       : _options.dataFolder + "/gateway")
                .start();
            _options.gateway = _ownGateway->address();
        }
        uncaughtErrors().add(this, [this](const QString& message) {
            report("uncaught error: " + message);
            _errors << message;
        });
        _driver = make<Driver>(*_clock, _options, startApplication);
        _child = make<ScriptedChild>(_driver);
        _player.emplace(_driver, seed);
    }

    void perform(const QString& name, int count) {
        const QMap<QString, std::function<void()>> steps{
            {"sign-up", [&] { signUp(); }},
            {"enter", [&] { _child->enter(count); }},
            {"tap", [&] { _driver->tap(QString("lvl%1Btn").arg(count)); }},
            {"play", [&] { play(count); }},
            {"roam", [&] { roam(count); }},
            {"leave", [&] { _player->returnToLevelSelection(); }},
            {"settle", [&] { settle(); }},
            {"wait", [&] { _driver->wait(count * 1000); }},
            {"fill-disk", [&] { setDiskFull(true); }},
            {"free-disk", [&] { setDiskFull(false); }},
            {"touched", [&] { reportTouched(); }},
        };
        if (!steps.contains(name))
            throw Error("unknown step \"" + name + '"');
        steps[name]();
        expectNoErrors();
    }

    void expectNoErrors() const {
        if (!_errors.isEmpty() && !_parser.isSet("lenient"))
            throw Error("uncaught error: " + _errors.join("; "));
    }

    void settle() {
        _child->waitForLevelSelection();
        do
            _driver->wait(500);
        while (OutsideWait::any() || moxui::getSynchManager()->isBusy());
    }

    void signUp() {
        settle();
        // The screen, not --device, makes it a phone.
        const bool isPhone = moxui::moxUi().isPhone();
        _driver->tap(isPhone ? "sideBar.profileChooser" : "sideBar.btnRegister");
        _driver->tap("registerScreen.tiEmail");
        // A tablet asks for the password twice.
        for (const QString& text : QStringList{PARENT_EMAIL} + QStringList(isPhone ? 1 : 2, PARENT_PASSWORD)) {
            _driver->type(text);
            _driver->key(Qt::Key_Return);
        }
        _driver->waitUntil(
            "the account", [&] { return _driver->find("profileScreen") != nullptr; }, 2 * MINUTE);
        _driver->tap("profileScreen.tiName");
        _driver->type("Robin");
        _driver->tap("profileScreen.btnDone");
        settle();
    }

    // A round counts as saved once the turn in which it was judged is over. It is known by the time that it took.
    // The game's last round ends the step, and the child is back on the level selection.
    void play(int rounds) {
        for (int played = 1; played <= rounds; ++played) {
            const qint64 began = Clock::date().toSecsSinceEpoch();
            _child->play({.mistakes = _chance.bounded(4) == 0});
            report(QString("round %1 %2").arg(began).arg(Clock::date().toSecsSinceEpoch()));
            if (_child->hasCompletedGame()) {
                _child->waitForLevelSelection();
                return report(QString("game complete after %1 rounds").arg(played));
            }
        }
    }

    void roam(int minutes) {
        for (const double end = Clock::now() + minutes * MINUTE; Clock::now() < end; expectNoErrors()) {
            // The outage begins in the middle of whatever the next act starts.
            if (_ownGateway && _chance.bounded(ACTS_BETWEEN_OUTAGES) == 0)
                Scheduler::after(_chance.bounded(400), weakly(this, [this] { _ownGateway->stop(); }));
            else if (_ownGateway && _chance.bounded(ACTS_BETWEEN_OUTAGES / 4) == 0)
                _ownGateway->start();
            _player->act();
        }
    }

    void reportTouched() const {
        for (const auto& [path, count] : _player->touched().asKeyValueRange())
            report(QString("touched %1 %2").arg(path).arg(count));
    }

    QCommandLineParser _parser;
    LaunchOptions _options;
    std::optional<QSocketNotifier> _signals;
    std::optional<QTemporaryDir> _folder;
    Ref<VirtualClock> _clock = VirtualClock::install();
    QRandomGenerator _chance;
    std::optional<gateway::GatewayProcess> _ownGateway;
    Ref<Driver> _driver;
    Ref<ScriptedChild> _child;
    std::optional<RandomPlayer> _player;
    QStringList _errors;
};

}  // namespace
}  // namespace tidewheel::games::zumi::weather

int main(int argc, char** argv) {
    using namespace tidewheel::games::zumi::weather;
    dropPrivileges();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    return tidewheel::make<Life>()->run();
}
