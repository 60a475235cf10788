/*
 * Runs a script's commands one after another against a Driver, in a process that may replace
 * itself halfway. run() prepares the work folder and the gateway, then runLines() takes lines from
 * nextLine() and hands them to perform(), which looks the command up in a table. The Driver, and
 * with it the application, is made by driver() when a command first needs it. What must outlive a
 * restart is kept in _state, which restart() passes on through the environment; everything else is
 * built anew from the arguments. A command fails by throwing Error, which ends the script with
 * status 1.
 */
#include "drive/Script.h"

#include "core/core/Json.h"
#include "core/core/Log.h"
#include "core/core/Random.h"
#include "core/io/Files.h"
#include "core/system/CommandLine.h"
#include "core/system/NativeApplication.h"
#include "drive/Driver.h"
#include "drive/HoldingProxy.h"
#include "gateway/GatewayProcess.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include <unistd.h>

namespace tidewheel {
namespace {

// What a restart hands on to the next process, as JSON.
constexpr auto HANDOVER = "TIDEWHEEL_DRIVE_HANDOVER";

struct Line {
    QString place;
    QString text;
};

// Included files are spliced in where they are named, with paths relative to the including file,
// so the result is one flat list that a single index can walk. The depth limit ends a file that
// includes itself, with the same error as a missing file. Includes are expanded here and not for
// standard input.
QList<Line> linesOf(const QString& file, int depth = 0) {
    const auto content = Files::read(file);
    if (!content || depth > 8)
        throw Error("cannot read " + file);
    QList<Line> lines;
    for (int number = 0; const QString& text : QString::fromUtf8(*content).split('\n')) {
        ++number;
        if (text.startsWith("include "))
            lines += linesOf(QFileInfo(file).dir().filePath(text.section(' ', 1).trimmed()), depth + 1);
        else
            lines.append(Line{file + ':' + QString::number(number), text});
    }
    return lines;
}

// A byte at a time, so that a restart finds the rest of the input unread.
std::optional<QString> readInputLine() {
    QByteArray line;
    // The line keeps its line break, which runLines() trims off. A last line without one still
    // counts; nothing at all means the input has ended.
    for (char byte = 0; byte != '\n'; line += byte) {
        if (read(STDIN_FILENO, &byte, 1) != 1)
            return line.isEmpty() ? std::nullopt : std::optional<QString>(line);
    }
    return line;
}

// Split at blanks, except inside quotes, which are kept.
QStringList wordsOf(const QString& text) {
    // `menu."Play now" 500` gives two words, `menu."Play now"` and `500`.
    QStringList words;
    for (const auto& match : QRegularExpression(R"((?:"[^"]*"|[^\s"])+)").globalMatch(text))
        words.append(match.captured());
    return words;
}

// Commands fetch their words with value(), which is empty for a missing one, so a forgotten number
// is also reported here.
double numberIn(const QString& word) {
    bool valid = false;
    const double number = word.toDouble(&valid);
    if (!valid)
        throw Error("expected a number, not \"" + word + '"');
    return number;
}

// Flushed each time, because execv() in restart() would throw away whatever stdio still buffers.
void print(const QString& text) {
    if (!text.isEmpty())
        std::printf("%s\n", qUtf8Printable(text));
    std::fflush(stdout);
}

class Script : public Object {
public:
    explicit Script(ApplicationStarter start) : _start(std::move(start)) {
        _parser.setApplicationDescription("Runs the game without a display, on a virtual clock. See docs/driver.md.");
        LaunchOptions::declare(_parser);
        _parser.addOptions(
            {{"seed", "Seeds the game's chance.", "N", "1"}, {"size", "The size of shots, in pixels.", "WxH"}});
        _parser.addPositionalArgument("SCRIPT", "The commands; by default they come from standard input.", "[SCRIPT]");
        parseOrExit(_parser, _arguments, [this] { readOptions(); });
    }

    int run() {
        // After a restart the folder comes with the handover, so the new process finds the earlier
        // data.
        if (!_state.has("folder"))
            _state.set("folder", Files::createTemporaryFolder().value());
        _gateway.emplace(workFolder() + "/gateway");
        // A proxy is set up again if the script has used one, even when its rules have been
        // released since.
        if (_state.has("holds"))
            holdRequests();
        uncaughtErrors().add(this, [this](const QString& message) { _errors.append(message); });
        // Set by restart() when the gateway was running, which is then brought back. In the first
        // process the script starts it.
        if (_state["gateway"].isTruthy())
            _gateway->start();

        // The folder is removed after a failure as well. A restart does not come past this point,
        // so it leaves the folder for its successor.
        const bool passed = runLines();
        NativeApplication::instance().exit();
        _gateway->stop();
        QDir(workFolder()).removeRecursively();
        return passed ? 0 : 1;
    }

private:
    using Words = QStringList;

    QString workFolder() const { return _state["folder"].toText(); }

    void readOptions() {
        _options = LaunchOptions::read(_parser);
        _seed = quint32(numberIn(_parser.value("seed")));
        // "640x480" gives 640 by 480; without the second number numberIn() throws.
        if (const QStringList size = _parser.value("size").split('x'); _parser.isSet("size"))
            _pixels = QSize(int(numberIn(size.first())), int(numberIn(size.value(1))));
        // The invocation is also a positional argument, so it must not be mistaken for the
        // script's path.
        for (const QString& argument : _parser.positionalArguments()) {
            if (argument != _options.invocation)
                _lines = linesOf(argument);
        }
    }

    // The count moves on before the line is performed. A restart at index 11 hands over 12, so the
    // next process goes on with the line after it. For standard input the count just numbers the
    // lines, as the unread bytes already start at the right place.
    std::optional<Line> nextLine() {
        const int index = _state["line"].toInt();
        _state.set("line", index + 1);
        if (_lines)
            return index < _lines->size() ? std::optional(_lines->at(index)) : std::nullopt;
        const auto text = readInputLine();
        return text ? std::optional(Line{"line " + QString::number(index + 1), *text}) : std::nullopt;
    }

    bool runLines() {
        while (const auto line = nextLine()) {
            try {
                perform(line->text.trimmed());
                // Errors that the application did not catch are collected while a command runs and
                // fail the script at that line, even if the command itself succeeded.
                if (!_errors.isEmpty())
                    throw Error("uncaught error: " + _errors.join("; "));
                // A quit alone does not fail the script; it is reported once.
                if (_driver && _driver->hasQuit() && !std::exchange(_hasToldQuit, true))
                    print(line->place + ": the application quit");
            } catch (const Error& error) {
                print((_driver ? _driver->tree() + '\n' : QString()) + line->place + ": " + error.message());
                return false;
            }
        }
        return true;
    }

    // The application starts with the first command that needs it, so a script can prepare its world first.
    // A process would end with a quit, so only a new start brings the application back.
    Driver& driver() {
        // Commands that go through here fail after a quit, while "expect-quit" asks _driver
        // directly and still works.
        expect(!_driver || !_driver->hasQuit(), "the application has quit");
        if (!_driver) {
            // Each device has a folder of its own, "data-first" until "switch-device" names
            // another.
            if (_options.dataFolder.isEmpty())
                _options.dataFolder = workFolder() + "/data-" + _state["device"].textOr("first");
            // A gateway given as an option wins. The address is fixed at the start, so a proxy
            // must exist by now to be used.
            if (_options.gateway.isEmpty())
                _options.gateway = _proxy ? _proxy->address() : _gateway->address();
            // Chance and date are set before the Driver is made, so the application starts with
            // them. The date goes on from where the process before a restart left it.
            Random::seed(_state.has("seed") ? quint32(_state["seed"].toNumber()) : _seed);
            if (_state.has("date"))
                _clock->setDate(QDateTime::fromMSecsSinceEpoch(qint64(_state["date"].toNumber())));
            _driver = make<Driver>(*_clock, _options, _start, _pixels);
        }
        return *_driver;
    }

    void perform(const QString& line) {
        if (line.isEmpty() || line.startsWith('#'))
            return;
        const QString name = line.section(' ', 0, 0);
        const QString rest = line.section(' ', 1);
        const Words words = wordsOf(rest);
        // Worked out when a command asks for it, so commands without coordinates are not asked for
        // numbers.
        const auto point = [&] { return QPointF(numberIn(words.value(0)), numberIn(words.value(1))); };
        // "restart" lets the native application exit first, while "crash" replaces the process
        // without that. "switch-device" records the device and then restarts, so the next start
        // opens that device's data.
        const QMap<QString, std::function<void()>> commands{
            {"wait", [&] { driver().wait(numberIn(rest)); }},
            {"until", [&] { awaitPresence(words, true); }},
            {"until-gone", [&] { awaitPresence(words, false); }},
            {"until-heard", [&] { awaitSound(rest); }},
            {"expect", [&] { expect(driver().find(rest), rest + " does not show"); }},
            {"expect-no", [&] { expect(!driver().find(rest), rest + " shows"); }},
            {"expect-opened", [&] { expect(!driver().takeOpened().filter(rest).isEmpty(), rest + " was not opened"); }},
            {"expect-no-bars", [&] { expectNoBars(); }},
            {"expect-quit", [&] { expect(_driver && _driver->hasQuit(), "the application has not quit"); }},
            {"expect-held", [&] { expectHeld(words); }},
            {"tap", [&] { words.size() == 2 ? driver().tap(point()) : driver().tap(rest); }},
            {"press", [&] { driver().press(point()); }},
            {"move", [&] { driver().move(point()); }},
            {"release", [&] { driver().release(point()); }},
            {"drag", [&] { drag(words); }},
            {"type", [&] { driver().type(rest); }},
            {"key", [&] { key(rest); }},
            {"deactivate", [&] { setActive(false); }},
            {"activate", [&] { setActive(true); }},
            {"invoke", [&] { NativeApplication::instance().invoke({rest}), driver().wait(0); }},
            {"shot", [&] { expect(driver().screen().save(rest), "cannot write " + rest); }},
            {"tree", [&] { print(driver().tree()); }},
            {"heard", [&] { print(driver().takeHeard().join('\n')); }},
            {"opened", [&] { print(driver().takeOpened().join('\n')); }},
            {"on", [&] { performOn(words.value(0), rest.section(' ', 1)); }},
            {"gateway", [&] { setGateway(rest); }},
            {"restart", [&] { NativeApplication::instance().exit(), restart(words); }},
            {"crash", [&] { restart(words); }},
            {"switch-device", [&] { _state.set("device", rest), perform("restart"); }},
            {"seed", [&] { seed(rest); }},
        };
        // Checked first, since looking up an unknown name would give an empty function, and
        // calling that throws something runLines() does not catch.
        expect(commands.contains(name), "unknown command \"" + name + '"');
        commands[name]();
    }

    static void expect(bool holds, const QString& complaint) {
        if (!holds)
            throw Error(complaint);
    }

    void performOn(const QString& device, const QString& line) {
        // The device name is checked even when the line is then skipped, so a misspelt one fails
        // on both devices.
        expect(device == "tablet" || device == "phone", "expected tablet or phone");
        if (_options.isPhone == (device == "phone"))
            perform(line);
    }

    // A quit ends the wait.
    void await(const QString& what, const std::function<bool()>& condition, double limit = Driver::PATIENCE) {
        // driver() starts the application if need be, so conditions may use _driver directly.
        driver().waitUntil(
            what,
            [&] {
                expect(!_driver->hasQuit(), "the application quit while waiting for " + what);
                return condition();
            },
            limit);
    }

    // The first word is the target and an optional second one the limit, as in `until menu.play
    // 500`. A text with blanks has to be quoted to stay one word.
    void awaitPresence(const Words& words, bool wanted) {
        const QString target = words.value(0);
        await(
            target + (wanted ? " to show" : " to go"), [&] { return bool(_driver->find(target)) == wanted; },
            words.size() > 1 ? numberIn(words[1]) : Driver::PATIENCE);
    }

    // A sound started before the command counts too. Everything heard so far is then forgotten, so
    // the next wait needs a new sound.
    void awaitSound(const QString& name) {
        await("the sound " + name, [&] { return !_driver->heard().filter(name).isEmpty(); });
        _driver->takeHeard();
    }

    // The calls held now are these, and no others; a call made twice may be held twice.
    void expectHeld(Words calls) {
        // Both lists are sorted, so order does not matter; no words at all means that nothing may
        // be held.
        QStringList held = _proxy ? _proxy->held() : QStringList();
        held.removeDuplicates();
        calls.removeDuplicates();
        std::ranges::sort(held);
        std::ranges::sort(calls);
        expect(held == calls, "held: " + (held.isEmpty() ? "nothing" : held.join(' ')));
    }

    // The stage covers the whole screen, as stretching it does; a sliver under half a pixel is no bar.
    void expectNoBars() {
        const Stage& stage = driver().stage();
        const QRect shown = stage.stageToView().mapRect(QRectF({}, stage.stageSize())).toRect();
        expect(shown.contains(QRect({}, stage.viewSize())),
               QString::asprintf("the stage shows at %d,%d %dx%d on a screen of %dx%d", shown.x(), shown.y(),
                                 shown.width(), shown.height(), stage.viewSize().width(), stage.viewSize().height()));
    }

    // Four words are two points, three are a target and an offset, as in `drag list 0 -200`, and
    // two are a target and where to drop it. The start is waited for, but the drop target must
    // show already.
    void drag(const Words& words) {
        if (words.size() == 4)
            return driver().drag({numberIn(words[0]), numberIn(words[1])}, {numberIn(words[2]), numberIn(words[3])});
        const QPointF from = driver().reach(words.value(0));
        if (words.size() == 3)
            return _driver->drag(from, from + QPointF(numberIn(words[1]), numberIn(words[2])));
        const auto target = _driver->find(words.value(1));
        expect(target, words.value(1) + " does not show");
        _driver->drag(from, target->getBounds(&_driver->stage()).center());
    }

    void key(const QString& name) {
        static const QMap<QString, Qt::Key> KEYS{{"back", Qt::Key_Escape},
                                                 {"enter", Qt::Key_Return},
                                                 {"tab", Qt::Key_Tab},
                                                 {"backspace", Qt::Key_Backspace}};
        if (name == "select-all")
            return driver().key(Qt::Key_A, Qt::ControlModifier);
        expect(KEYS.contains(name), "unknown key \"" + name + '"');
        driver().key(KEYS[name]);
    }

    void setActive(bool active) {
        // Starts the application, or throws if it has quit, before the change is made.
        driver();
        NativeApplication::instance().setActive(active);
    }

    // Holds for every start after this one, whatever the options say.
    void seed(const QString& number) {
        // driver() seeds once, just before the start, so a later seed would not reach the running
        // application.
        expect(!_driver, "the game's chance is seeded before the application starts");
        _state.set("seed", numberIn(number));
    }

    void setGateway(const QString& action) {
        const QString verb = action.section(' ', 0, 0);
        expect(QStringList{"start", "stop", "hold", "release"}.contains(verb), "expected start, stop, hold or release");
        if (verb == "start" || verb == "stop")
            return verb == "start" ? _gateway->start() : _gateway->stop();
        // Rules are kept as one text, as "probe account.retrieve", and a release leaves it empty
        // but present, which run() takes as a sign to use a proxy.
        QStringList rules = _state["holds"].textOr({}).split(' ', Qt::SkipEmptyParts);
        if (verb == "hold") {
            expect(!action.section(' ', 1).isEmpty(), "expected what to hold: probe, amf or a call");
            rules.append(action.section(' ', 1));
        } else {
            rules.clear();
        }
        // Once a script holds requests, every start after it goes through the proxy, released or not.
        _state.set("holds", rules.join(' '));
        // Before the start a new proxy takes all the rules from _state. An existing proxy gets
        // just the change. An application already running without a proxy is left alone, and the
        // rules apply from the next restart.
        if (!_proxy && !_driver)
            holdRequests();
        else if (_proxy)
            verb == "hold" ? _proxy->hold(rules.last()) : _proxy->release();
    }

    void holdRequests() {
        // Needs _gateway to be made but not running: run() calls this before starting it.
        _proxy.emplace(quint16(QUrl(_gateway->address()).port()));
        for (const QString& rule : _state["holds"].textOr({}).split(' ', Qt::SkipEmptyParts))
            _proxy->hold(rule);
    }

    void restart(const Words& furtherOptions) {
        // The errors are not handed over, so they must be reported before the process is replaced.
        expect(_errors.isEmpty(), "uncaught error: " + _errors.join("; "));
        // Read while the gateway and the clock are still there. The resets below are explicit
        // because execv() runs no destructors.
        _state.set("gateway", _gateway->isRunning());
        _state.set("date", Clock::date().toMSecsSinceEpoch());
        _proxy.reset();
        _gateway.reset();
        qputenv(HANDOVER, toJson(_state));

        QByteArrayList arguments;
        // The new process sees the added options among its own arguments, so they stay for later
        // restarts too.
        for (const QString& argument : _arguments + furtherOptions)
            arguments.append(argument.toLocal8Bit());
        // The pointers lead into `arguments`, so they are taken once that list is complete.
        // execv() wants a null at the end.
        std::vector<char*> pointers;
        for (QByteArray& argument : arguments)
            pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        execv(qPrintable(QCoreApplication::applicationFilePath()), pointers.data());
        // Reached when execv() has failed, since on success it does not return.
        std::perror("cannot restart");
        std::exit(1);
    }

    ApplicationStarter _start;
    QStringList _arguments = QCoreApplication::arguments();
    QCommandLineParser _parser;
    LaunchOptions _options;
    quint32 _seed = 1;
    QSize _pixels;
    // None when the commands come from standard input.
    std::optional<QList<Line>> _lines;
    // The keys are folder, line, device, seed, date, gateway and holds. Whatever else should
    // survive a restart belongs here as well.
    Value _state = qEnvironmentVariableIsSet(HANDOVER) ? parseJson(qgetenv(HANDOVER)) : Value::record();
    Ref<VirtualClock> _clock = VirtualClock::install();
    std::optional<gateway::GatewayProcess> _gateway;
    std::optional<HoldingProxy> _proxy;
    Ref<Driver> _driver;
    QStringList _errors;
    bool _hasToldQuit = false;
};

}  // namespace

int drive(int argc, char** argv, const ApplicationStarter& start) {
    // Set before QApplication is made, which picks its platform as it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    return make<Script>(start)->run();
}

}  // namespace tidewheel
