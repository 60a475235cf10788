// tidewheel-bench: measures the real application with the real art, and prints a table.
// Each measurement needs a fresh application, so the program runs itself once for each: `tidewheel-bench NAME`.

#include "appbase/moxcommon/context/MoxCommonContext.h"
#include "core/core/FrameTicker.h"
#include "core/core/Log.h"
#include "core/core/Random.h"
#include "core/core/Scheduler.h"
#include "core/io/Files.h"
#include "core/system/Memory.h"
#include "core/system/NativeApplication.h"
#include "drive/Driver.h"
#include "gateway/GatewayProcess.h"
#include "sdk/context/SDKContext.h"
#include "sdk/context/model/SDKElementModel.h"
#include "sdk/context/model/SDKModel.h"
#include "sdk/context/service/SDKPlatformService.h"
#include "sdk/context/service/progression/SDKPlatformProgressionService.h"
#include "stage/host/StageWindow.h"
#include "weather/Start.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstring>

#include <unistd.h>

namespace tidewheel {
namespace {

using games::zumi::weather::startApplication;

// Holds milliseconds on the monotonic clock. measureAll sets it just before it starts each run,
// and spawnTime reads it in that run.
constexpr auto SPAWN_TIME = "TIDEWHEEL_BENCH_SPAWNED";
// Doubles as a marker: measureLaunch compares its gateway with this text to choose between
// "gateway down" and "gateway up" in the printed names.
constexpr auto DEAD_GATEWAY = "http://127.0.0.1:1";

// What opens each screen from the level selection, and what shows once it is there.
struct Visit {
    const char* name;
    const char* button;
    const char* screen;
};

// The number of rows also sets the number of rounds in measureGrowth, which divides 200 by it.
constexpr Visit VISITS[] = {
    {"photo game", "lvl1Btn", "Level1"},
    {"dress-up game", "lvl2Btn", "Level2"},
    {"calendar game", "lvl3Btn", "Level3"},
    {"dashboard", "flyingSaucer", "RewardScreen"},
    {"parents' centre", "parentCenterBtn", "popUps.Label"},
};

double millisecondsOf(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

// The second field of statm counts resident pages: 16,384 pages of 4,096 bytes give 64 MiB. A file
// that cannot be read gives 0 rather than an error.
double residentMiB() {
    const double pages = Files::read("/proc/self/statm").value_or("").split(' ').value(1).toDouble();
    return pages * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// A value equal to its target passes, which is what lets a target of 0 mean "no growth at all". A
// miss shows only in the printed line; the exit status stays as it is.
void report(const QString& figure, double value, const char* unit, double target) {
    std::printf("%-66s %8.1f %-7s target %g%s\n", qUtf8Printable(figure), value, unit, target,
                value > target ? "  MISSED" : "");
    // Output to a pipe or file is held back in a buffer, so each line is pushed out at once and
    // stays in order with those of the other runs that share the output.
    std::fflush(stdout);
}

// On the real clock

DisplayObject* named(const DisplayObject& parent, const QString& name) {
    // Searches depth first and returns the first match, testing a child before its descendants.
    // The parent's own name is not looked at.
    for (const auto& child : parent.children()) {
        if (DisplayObject* found = child->name() == name ? child.get() : named(*child, name))
            return found;
    }
    return nullptr;
}

// Only the real clock tells this: on the virtual one, a whole load happens between two frames.
void measureLongestFrame(Object* owner, double span) {
    struct Frames {
        double last = millisecondsOf(CLOCK_THREAD_CPUTIME_ID);
        double longest = 0;
    };
    // Shared, since the listener and the scheduled report both use it after this function has
    // returned.
    const auto frames = std::make_shared<Frames>();
    const ListenerId listener = FrameTicker::instance().addEventListener(Event::ENTER_FRAME, owner, [frames] {
        // Processor time of this thread leaves out the idle wait between frames, but takes in
        // whatever else the thread does there, such as loading. With the last reading at 100 ms
        // and this one at 130, the frame counts as 30.
        const double now = millisecondsOf(CLOCK_THREAD_CPUTIME_ID);
        frames->longest = std::max(frames->longest, now - std::exchange(frames->last, now));
    });
    Scheduler::after(span, [=] {
        FrameTicker::instance().removeEventListener(listener);
        report("longest frame on the way there, loading included", frames->longest, "ms", 42);
    });
}

// Returns at once and leaves a timetable behind: the longest frame is sought for the first 9 s,
// then processor use is taken over the next 6 s, and the application exits at about 15 s.
void measureScreen(Object* owner, const QString& figure, double target) {
    constexpr double SETTLING = 9000;
    constexpr double SPAN = 6000;
    measureLongestFrame(owner, SETTLING);
    Scheduler::after(SETTLING, [=] {
        // The starting value is read when this callback is created, at the end of the settling,
        // not when it runs. The clock adds up all threads of the process: 300 ms used in 6,000 ms
        // is 5 % of a core, and several busy threads can pass 100 %.
        Scheduler::after(SPAN, [=, before = millisecondsOf(CLOCK_PROCESS_CPUTIME_ID)] {
            report(figure, (millisecondsOf(CLOCK_PROCESS_CPUTIME_ID) - before) / SPAN * 100, "% core", target);
            report("resident memory there", residentMiB(), "MiB", 64);
            NativeApplication::instance().exit();
        });
    });
}

// When this process was started, on the monotonic clock: as the full run noted it, or, for a measurement run on its
// own, as the kernel did, to a hundredth of a second.
double spawnTime() {
    if (qEnvironmentVariableIsSet(SPAWN_TIME))
        return qgetenv(SPAWN_TIME).toDouble();
    // The program's name, in parentheses, may hold blanks; the start, in ticks since the boot, is the 20th field after.
    const QByteArray status = Files::read("/proc/self/stat").value_or(QByteArray());
    // Looks for the last parenthesis, since the name may hold some too, and skips it and the blank
    // after it. The list then begins at the state, and index 19 is the start.
    const QList<QByteArray> fields = status.mid(status.lastIndexOf(')') + 2).split(' ');
    const double sinceBoot = fields.value(19).toDouble() * 1e3 / double(sysconf(_SC_CLK_TCK));
    // The boot clock goes on while the machine sleeps and the monotonic one does not, so only the
    // age is carried over. If the boot clock reads 200,000 ms and the start was at 199,900, the
    // process is 100 ms old; with the monotonic clock at 150,000, it started at 149,900.
    return millisecondsOf(CLOCK_MONOTONIC) - (millisecondsOf(CLOCK_BOOTTIME) - sinceBoot);
}

// Launches in a window, taps `button` on the level selection, and measures the screen that it leads to.
int measureLaunch(char** argv, const QString& gateway, const QString& button, const QString& figure, double target) {
    // Must outlive runInWindow, as the application stores its files here until it ends.
    const QTemporaryDir data;
    // Only the program's name is passed on, so that the measurement's name and URL are not taken
    // for options of the application.
    int argc = 1;
    return runInWindow(argc, argv, [&](Stage& stage, LaunchOptions options) {
        // The start is worked out once, when this is created, and each later call measures from
        // that same instant.
        const auto sinceSpawn = [spawned = spawnTime()] { return millisecondsOf(CLOCK_MONOTONIC) - spawned; };
        const QString state = gateway == DEAD_GATEWAY ? ", gateway down" : ", gateway up";
        // Comes before the start of the application, so that each launch finds an empty storage
        // folder and nothing from an earlier run.
        Files::setStorageFolder(data.path());
        options.gateway = gateway;
        startApplication(stage, options);
        stage.addEventListener(Stage::RENDER, &stage,
                               [=] { report("launch to the first frame" + state, sinceSpawn(), "ms", 150); },
                               {.once = true});
        // The listener has to remove itself, but its id is known only once addEventListener has
        // returned. The shared cell is copied into the listener first and filled in afterwards.
        const auto watcher = std::make_shared<ListenerId>();
        *watcher = stage.addEventListener(Stage::RENDER, &stage, [=, &stage] {
            const DisplayObject* const found = named(stage, button);
            // Finding the button is not enough: lvl1Btn must be there too, the sign by which
            // Session also knows the level selection.
            if (!found || !named(stage, "lvl1Btn"))
                return;
            // Removed at the first match, or each later frame would schedule another tap and
            // another measurement.
            stage.removeEventListener(*watcher);
            report("launch to the live level selection" + state, sinceSpawn(), "ms", 2150);
            // The measurement below starts now, so this tap falls half a second into its settling
            // time, and the loading of the screen counts in the longest frame.
            Scheduler::after(500, [=, &stage] {
                const QPointF point = found->getBounds(&stage).center();
                stage.pointerPress(point);
                stage.pointerRelease(point);
            });
            measureScreen(&stage, figure, target);
        });
    });
}

// On the virtual clock

class Session {
public:
    // When this returns, the level selection has been up for two seconds of virtual time, which is
    // where enter expects to start and where leave is to bring the session back.
    explicit Session(QSize pixels = {}) {
        // A fixed seed, set before the application is made, gives each run the same random
        // choices.
        Random::seed(1);
        _driver = make<Driver>(*_clock, LaunchOptions{.dataFolder = _data.path(), .gateway = DEAD_GATEWAY},
                               startApplication, pixels);
        // A frame's cost is the processor time from the end of one frame to the end of the next, painting included.
        FrameTicker::instance().addEventListener(Event::ENTER_FRAME, _driver.get(),
                                                 [this] {
                                                     // Called before the clock is read, so that its work
                                                     // counts in the frame that is ending.
                                                     _driver->screen();
                                                     const double now = millisecondsOf(CLOCK_THREAD_CPUTIME_ID);
                                                     // The very first cost is counted from zero and so
                                                     // holds all the processor time that the thread has
                                                     // used since it began. measureFrames drops the costs
                                                     // gathered before each watch, this one among them.
                                                     _costs.push_back(now - std::exchange(_frameStart, now));
                                                 },
                                                 {.priority = FrameTicker::PAINT - 1});
        _driver->reach("lvl1Btn");
        _driver->wait(2000);
    }

    Driver& driver() const { return *_driver; }

    // Works only from the level selection, where the visit's button is; each call must be followed
    // by leave before the next.
    void enter(const Visit& visit) const {
        _driver->tap(visit.button);
        _driver->waitUntil(visit.screen, [&] { return _driver->find(visit.screen); });
        _driver->wait(4000);
    }

    void leave() const {
        _driver->key(Qt::Key_Escape);
        _driver->wait(7000);
    }

    // In rising order.
    std::vector<double> takeCosts() {
        // Sorts in place and hands the list over, leaving an empty one, so each call returns just
        // the frames since the call before.
        std::sort(_costs.begin(), _costs.end());
        return std::exchange(_costs, {});
    }

private:
    // Declared before the driver, as is the clock, because members are destroyed in reverse order:
    // the driver goes first, while its folder and clock still exist.
    QTemporaryDir _data;
    Ref<VirtualClock> _clock = VirtualClock::install();
    Ref<Driver> _driver;
    std::vector<double> _costs;
    double _frameStart = 0;
};

void measureFrames(QSize pixels, double target) {
    Session session(pixels);
    double mostMemory = 0;
    QString mostMemoryScreen;
    const auto watch = [&](const QString& screen) {
        // Drops the costs of entering the screen, so that the figure covers only the forty virtual
        // seconds that follow.
        session.takeCosts();
        session.driver().wait(40'000);
        const std::vector<double> costs = session.takeCosts();
        report(QString("frame cost, 99th percentile, %1 wide: %2").arg(pixels.width()).arg(screen),
               costs[costs.size() * 99 / 100], "ms", target);
        // Replaced only by a larger value, so that of screens with equal memory the first is
        // named.
        if (const double memory = residentMiB(); memory > mostMemory)
            std::tie(mostMemory, mostMemoryScreen) = std::pair(memory, screen);
    };
    watch("level selection");
    for (const Visit& visit : VISITS) {
        session.enter(visit);
        watch(visit.name);
        session.leave();
    }
    // The memory target belongs to the reference size, so the run at twice the size prints frame
    // costs alone.
    if (pixels == Stage::REFERENCE_SIZE)
        report("resident memory in the fullest screen: " + mostMemoryScreen, mostMemory, "MiB", 64);
}

void measureGrowth() {
    Session session;
    const auto visitAll = [&](int times) {
        for (int round = 0; round < times; ++round) {
            for (const Visit& visit : VISITS) {
                session.enter(visit);
                session.leave();
                // The costs are of no use here, but left to pile up they would themselves count as
                // growth in memory.
                session.takeCosts();
            }
        }
        // Both counts follow the same quiet spell, so that what a visit leaves to be cleaned up
        // later weighs on neither.
        session.driver().wait(20'000);
        session.driver().takeHeard();
    };
    // A warm-up: what is made once, on the first visits, and then kept belongs in the starting
    // figures, not in the growth.
    visitAll(3);
    const auto objects = double(Object::liveCount());
    const double memory = residentMiB();
    // With five visits, 200 / 5 gives 40 rounds, exactly 200 visits. A count that does not divide
    // 200 gives fewer than the text says: six would give 33 rounds, or 198 visits.
    visitAll(200 / std::ssize(VISITS));
    report("growth over 200 visits: live objects", double(Object::liveCount()) - objects, "", 0);
    report("growth over 200 visits: resident memory", residentMiB() - memory, "MiB", 5);
}

void measureSaving() {
    const Session session;
    const auto context = moxcommon::MoxCommonContext::sdkContext();
    // Takes the first round of the first element, so the model must hold at least one of each.
    const QString round =
        context->model()->element()->elementProgressions().at(0)->elementProgressionDefinition().at(0)->hash();
    for (int count = 0; count < 5000; ++count)
        context->service()->progression()->save(round, Clock::date());
    // Lets the work left by the 5,000 saves run before the clock is read, so that the figure holds
    // only the one save below.
    session.driver().wait(0);

    // Real elapsed time, since waiting for the disk uses no processor time; the session's virtual
    // clock has no part in this reading.
    const double before = millisecondsOf(CLOCK_MONOTONIC);
    context->service()->progression()->save(round, Clock::date());
    session.driver().wait(0);
    report("saving a round to the disk with 5,000 saves queued", millisecondsOf(CLOCK_MONOTONIC) - before, "ms", 42);
}

int measureAll(int argc, char** argv) {
    // Needed before the program's own path can be asked for below.
    const QCoreApplication application(argc, argv);
    const QTemporaryDir data;
    gateway::GatewayProcess gateway(data.path());
    gateway.start();
    int status = 0;
    // The address goes to each run, but only "level" uses it; the others work without a gateway.
    for (const char* name : {"level", "still", "frames", "large-frames", "growth", "saving"}) {
        // Set anew for each run, which inherits it, so that the time the system takes to start the
        // process counts in the launch.
        qputenv(SPAWN_TIME, QByteArray::number(millisecondsOf(CLOCK_MONOTONIC), 'f'));
        // Waits for the run to end. Statuses are combined, so one failed run does not stop those
        // after it but still makes the whole fail.
        status |= QProcess::execute(QCoreApplication::applicationFilePath(), {name, gateway.address()});
    }
    return status != 0;
}

int measure(const QString& name, int argc, char** argv) {
    Log::setConsoleLevel(LogLevel::Fatal);
    // The two launch measurements return before an application object is made here, as they hand
    // argv to runInWindow instead.
    if (name == "level")
        return measureLaunch(argv, argc > 2 ? argv[2] : DEAD_GATEWAY, "lvl1Btn", "processor use in an animated level",
                             5);
    if (name == "still")
        return measureLaunch(argv, DEAD_GATEWAY, "parentCenterBtn", "processor use on a still screen", 0.5);

    setUpAllocator();
    const QApplication application(argc, argv);
    // These measurements run on the virtual clock, through Session. An unknown name ends in the
    // exception below, which main prints before it returns 1.
    if (name == "frames")
        measureFrames(Stage::REFERENCE_SIZE, 4);
    else if (name == "large-frames")
        measureFrames(Stage::REFERENCE_SIZE * 2, 12);
    else if (name == "growth")
        measureGrowth();
    else if (name == "saving")
        measureSaving();
    else
        throw Error("expected level, still, frames, large-frames, growth or saving");
    return 0;
}

constexpr auto HELP = R"(Usage: tidewheel-bench [NAME]
Measures the real application with the real art, and prints each figure beside its target, marked MISSED when it is
over. Without a NAME, it starts a gateway of its own and measures everything, running itself once for each
measurement, since each needs a fresh application.

Names:
  level [URL]   launch times with the gateway at URL (by default none), then the longest frame, processor use
                and memory in an animated level
  still         the same with no gateway, on a still screen, the parents' centre
  frames        frame costs in each screen at the reference size, and the memory of the fullest
  large-frames  the same at twice the size
  growth        objects and memory gained over 200 visits to the screens
  saving        saving a round to the disk with 5,000 saves queued
)";

}  // namespace
}  // namespace tidewheel

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(tidewheel::HELP, stdout);
        return 0;
    }
    // Has to precede any Qt application object, which reads it as it is made. The runs that
    // measureAll starts inherit it.
    if (!qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    try {
        return argc > 1 ? tidewheel::measure(argv[1], argc, argv) : tidewheel::measureAll(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tidewheel-bench: %s\n", error.what());
        return 1;
    }
}
