/*
 * Runs each chosen gtest test in a child process of the same program, and prints and reports the
 * whole as gtest would a single run. The names are picked by filter, disabled mark and shard, then
 * run in one or more passes. In a pass each child is given a filter for its one test and a JSON
 * report to write; that report and the way the process ended decide the verdict. The list of runs
 * then feeds the summary and the JSON or XML report. The gtest flags are read throughout, so gtest
 * must have parsed them first.
 */
#include "support/ProcessPerTest.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace tidewheel {
namespace {

// gtest's wildcards: `*` stands for any run of characters, `?` for any one.
bool globMatches(QStringView pattern, QStringView name) {
    if (pattern.isEmpty())
        return name.isEmpty();
    // A star either stands for nothing and is dropped, or swallows one character and stays. For
    // `a*c` and `abc` it swallows the b, then is dropped, and c meets c.
    if (pattern.front() == u'*')
        return globMatches(pattern.sliced(1), name) || (!name.isEmpty() && globMatches(pattern, name.sliced(1)));
    return !name.isEmpty() && (pattern.front() == u'?' || pattern.front() == name.front()) &&
           globMatches(pattern.sliced(1), name.sliced(1));
}

// One matching pattern is enough. An empty list splits into one empty pattern, which matches only
// an empty name, so a filter that ends in its dash leaves nothing out.
bool matchesAny(const QString& patterns, const QString& name) {
    const QStringList list = patterns.split(u':');
    return std::any_of(list.begin(), list.end(), [&](const QString& pattern) { return globMatches(pattern, name); });
}

// --gtest_filter holds the patterns of the tests to run and, after a dash, of those to leave out.
bool passesFilter(const QString& fullName) {
    const QString filter = QString::fromStdString(GTEST_FLAG_GET(filter));
    const qsizetype dash = filter.indexOf(u'-');
    if (dash < 0)
        return matchesAny(filter, fullName);
    // A filter that starts with the dash names only what to leave out: `-A.Slow` runs everything
    // but `A.Slow`. Later dashes belong to the patterns.
    const QString wanted = dash == 0 ? QStringLiteral("*") : filter.first(dash);
    return matchesAny(wanted, fullName) && !matchesAny(filter.sliced(dash + 1), fullName);
}

// The second pattern finds the mark after the prefix of a parameterized suite, as in
// `Sizes/DISABLED_Blur`. Either the suite or the test may carry it.
bool isDisabled(const testing::TestInfo& test) {
    const QString disabled = QStringLiteral("DISABLED_*:*/DISABLED_*");
    return matchesAny(disabled, test.test_suite_name()) || matchesAny(disabled, test.name());
}

QString fullName(const testing::TestInfo& test) {
    return QString(test.test_suite_name()) + u'.' + test.name();
}

// Visits all registered tests, whatever the filter says, so callers must choose for themselves.
// Suites come one after another, which keeps the tests of a suite together in lists built from
// this. Parameterized tests are registered by InitGoogleTest, so they are found only after it has
// run.
template <typename Visit>
void forEachTest(Visit visit) {
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int suite = 0; suite < unit.total_test_suite_count(); ++suite) {
        for (int test = 0; test < unit.GetTestSuite(suite)->total_test_count(); ++test)
            visit(*unit.GetTestSuite(suite)->GetTestInfo(test));
    }
}

// What gtest prints after a failed test's name: the parameters it ran with.
QString parameters(const QString& test) {
    QString text;
    forEachTest([&](const testing::TestInfo& info) {
        // A test without parameters leaves the text empty, so the caller can append the result to
        // any name. With a value of 3 it becomes `, where GetParam() = 3`.
        if (fullName(info) != test || (!info.type_param() && !info.value_param()))
            return;
        QStringList parts;
        if (info.type_param())
            parts.append(QStringLiteral("TypeParam = ") + info.type_param());
        if (info.value_param())
            parts.append(QStringLiteral("GetParam() = ") + info.value_param());
        text = ", where " + parts.join(" and ");
    });
    return text;
}

// Counts over the whole filter and not just this program's shard.
int disabledTestsInFilter() {
    int count = 0;
    forEachTest([&](const testing::TestInfo& test) { count += isDisabled(test) && passesFilter(fullName(test)); });
    return count;
}

// Cuts at the first dot, which the name must contain; fullName puts it there.
QString suiteOf(const QString& test) {
    return test.first(test.indexOf(u'.'));
}

QString countOf(qsizetype count, const char* noun) {
    return QString::number(count) + u' ' + noun + (count == 1 ? "" : "s");
}

// Gives ` (12 ms)` with its leading space, or nothing when gtest is told not to print times, so it
// can be appended as it is.
QString duration(qint64 milliseconds, const char* unit = " ms") {
    return GTEST_FLAG_GET(print_time) ? " (" + QString::number(milliseconds) + unit + u')' : QString();
}

// The number has at most six significant digits: 1234 ms gives `1.234`, and 1234567 ms gives
// `1234.57`. The JSON report adds an `s` to it, the XML report does not.
QString seconds(qint64 milliseconds) {
    return QString::number(double(milliseconds) / 1000);
}

// Flushed at once, so that the name of a running test shows while the program waits for its
// process.
void print(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// One test's run in a process of its own.
struct Run {
    // The order matters: runAlone uses the value as an index into its labels.
    enum class Verdict { Passed, Skipped, Failed };

    QString test;
    Verdict verdict = Verdict::Failed;
    qint64 milliseconds = 0;
    QJsonObject record;  // the test's entry in gtest's report, with how its process ended when that failed it

    bool failed() const { return verdict == Verdict::Failed; }
};

// The flags that apply to the run as a whole stay with it; a test's process is given its own.
QStringList argumentsForEachTest(QStringList arguments) {
    // Matches one or two dashes and `_` or `-` after gtest, with or without a value. Other flags
    // pass through, and a disabled test needs that: without --gtest_also_run_disabled_tests its
    // own process would not run it.
    static const QRegularExpression wholeRun(QStringLiteral("^--?gtest[_-](filter|output|repeat|shuffle)(=|$)"));
    arguments.removeIf([](const QString& argument) { return wholeRun.match(argument).hasMatch(); });
    return arguments;
}

// gtest also takes these settings from the environment. A shard left there would make a child
// share out its single test: as shard 1 of 2 it would find only test number 0 and run nothing.
QProcessEnvironment environmentForEachTest() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"GTEST_FILTER", "GTEST_OUTPUT", "GTEST_REPEAT", "GTEST_SHUFFLE", "GTEST_TOTAL_SHARDS",
                             "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        environment.remove(name);
    return environment;
}

// gtest's own lines after a test: the summary and the list of failures, which the run as a whole prints.
bool isFrame(const QByteArray& line) {
    // Matches a tag of ten characters in brackets, such as `[  PASSED  ]`, the note on the filter,
    // the closing counts and an empty line. A test may print such lines itself, so they are
    // dropped only after its end.
    static const QRegularExpression frame(QStringLiteral(
        R"(^(\[[ A-Z=-]{10}\]|Note: Google Test filter| *\d+ FAILED TESTS?$|  YOU HAVE \d+ DISABLED TESTS?$|$))"));
    return frame.match(QString::fromLocal8Bit(line)).hasMatch();
}

// What the test printed, and what its process printed after it, without gtest's frame or what the process printed
// while starting up (the same for every test, and printed once by the run as a whole).
QByteArray testsOwnOutput(const QByteArray& output, const QString& test) {
    QList<QByteArray> lines = output.split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();  // what follows the last line's end
    const QByteArray name = test.toLocal8Bit();
    // If the process died before the test began, this line is missing and everything is kept,
    // since the start-up output may then tell why.
    const auto start = std::find(lines.begin(), lines.end(), "[ RUN      ] " + name);
    QByteArray kept;
    bool ended = false;
    for (auto line = start == lines.end() ? lines.begin() : start + 1; line != lines.end(); ++line) {
        // Stays set from the test's closing line on. That line is matched by its start because a
        // time or parameters may follow the name, and it is itself dropped as a frame line;
        // runAlone prints its own.
        ended = ended || line->startsWith("[       OK ] " + name) || line->startsWith("[  FAILED  ] " + name) ||
                line->startsWith("[  SKIPPED ] " + name);
        if (!ended || !isFrame(*line))
            kept += *line + '\n';
    }
    return kept;
}

// Takes the first test of the first suite, as the child's filter lets only one test run. A file
// that is missing, broken or without tests gives an empty object, which runAlone takes to mean
// that the test did not end properly.
QJsonObject readRecord(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray suites = QJsonDocument::fromJson(file.readAll()).object().value("testsuites").toArray();
    const QJsonArray tests = suites.isEmpty() ? QJsonArray() : suites.first().toObject().value("testsuite").toArray();
    return tests.isEmpty() ? QJsonObject() : tests.first().toObject();
}

// Stands in for gtest's entry when there is none, with the keys the reports read. The time needs
// its trailing `s`, because writeTestCase cuts off the last character.
QJsonObject emptyRecord(const QString& test, const char* result) {
    return {{"name", test.sliced(test.indexOf(u'.') + 1)},
            {"status", "RUN"},
            {"result", result},
            {"time", "0s"},
            {"classname", suiteOf(test)}};
}

// Why the test failed although gtest reported no failure, if it did.
QString howItEnded(const QProcess& process, bool reported, bool passed) {
    // The order matters: a process that never started has no exit status worth reading, so this is
    // asked first.
    if (process.error() == QProcess::FailedToStart)
        return "The test's process did not start: " + process.errorString();
    // After a crash on Unix, Qt gives the signal's number as the exit code.
    if (process.exitStatus() == QProcess::CrashExit)
        return QString("The test's process was ended by signal %1 (%2).")
            .arg(process.exitCode())
            .arg(strsignal(process.exitCode()));
    // An exit with status 0 in the middle of a test also lands here, so a test cannot pass by
    // leaving early.
    if (!reported)
        return QString("The test's process exited with status %1 before the test ended.").arg(process.exitCode());
    // gtest exits with 1 after a failed test, so a status other than 0 tells something new only
    // when the report shows no failure, for example when a check at exit fails.
    if (process.exitCode() != 0 && passed)
        return QString("The test's process exited with status %1 after the test.").arg(process.exitCode());
    return {};
}

// Starts the child, waits for it, and makes one Run from its report and its ending. Output appears
// only when the process is over, because it must first be cut down to the test's own.
Run runAlone(const QString& test, const QStringList& arguments, const QString& reportPath) {
    print("[ RUN      ] " + test + '\n');
    QProcess process;
    // Puts stderr into the same stream as stdout, so messages from both are read and printed
    // together.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProcessEnvironment(environmentForEachTest());
    // A test that reads its input gets the end of the file at once instead of waiting for a
    // terminal.
    process.setStandardInputFile(QProcess::nullDevice());
    // Runs in the child before the program is loaded. The kernel then kills the child when the
    // thread that started it ends, so an interrupted run leaves no test behind.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // File names are used again in each repetition, and a child that dies before writing would
    // otherwise be judged by its earlier result.
    QFile::remove(reportPath);  // a report left by the last repetition
    QElapsedTimer clock;
    clock.start();
    process.start(QCoreApplication::applicationFilePath(),
                  arguments + QStringList{"--gtest_filter=" + test, "--gtest_output=json:" + reportPath});
    // There is no time limit: a test that hangs holds up the run until it is ended from outside.
    process.waitForFinished(-1);
    print(QString::fromLocal8Bit(testsOwnOutput(process.readAll(), test)));

    Run run{.test = test, .milliseconds = clock.elapsed(), .record = readRecord(reportPath)};
    const QString ending = howItEnded(process, !run.record.isEmpty(), run.record.value("failures").toArray().isEmpty());
    // Without a report the time is that of the whole process, start-up included. With one it is
    // gtest's own time for the test alone: `0.012s` loses its `s` and becomes 12 ms.
    if (run.record.isEmpty()) {
        run.record = emptyRecord(test, "COMPLETED");
        run.record["time"] = seconds(run.milliseconds) + u's';
    } else {
        run.milliseconds = qRound64(run.record.value("time").toString().chopped(1).toDouble() * 1000);
    }
    QJsonArray failures = run.record.value("failures").toArray();
    // A bad ending is stored as one more failure, so the verdict below and both reports see it
    // like any failed check.
    if (!ending.isEmpty()) {
        print(ending + '\n');
        failures.append(QJsonObject{{"failure", ending}, {"type", ""}});
        run.record["failures"] = failures;
    }
    // Failures are asked for first, so a test that was skipped but whose process then crashed
    // counts as failed.
    run.verdict = !failures.isEmpty()                                   ? Run::Verdict::Failed
                  : run.record.value("result").toString() == u"SKIPPED" ? Run::Verdict::Skipped
                                                                        : Run::Verdict::Passed;
    const char* const label[] = {"[       OK ] ", "[  SKIPPED ] ", "[  FAILED  ] "};
    print(label[int(run.verdict)] + test + (run.failed() ? parameters(test) : QString()) + duration(run.milliseconds) +
          '\n');
    return run;
}

struct Suite {
    QString name;
    QJsonArray records;
    int failures = 0;
    int skipped = 0;
    qint64 milliseconds = 0;
};

// Starts a new entry whenever the suite differs from the one before, so the runs of a suite must
// be adjacent; a suite that came back later would get a second entry.
QList<Suite> bySuite(const QList<Run>& runs) {
    QList<Suite> suites;
    for (const Run& run : runs) {
        if (suites.isEmpty() || suites.last().name != suiteOf(run.test))
            suites.append({.name = suiteOf(run.test)});
        suites.last().records.append(run.record);
        suites.last().failures += run.failed();
        suites.last().skipped += run.verdict == Run::Verdict::Skipped;
        suites.last().milliseconds += run.milliseconds;
    }
    return suites;
}

struct Totals {
    qsizetype tests = 0;
    qsizetype failures = 0;
    QDateTime start;
    qint64 milliseconds = 0;
};

// The records go in as the children's reports gave them, with any failure added by runAlone, so
// details such as file and line are kept.
QByteArray jsonReport(const QList<Suite>& suites, const Totals& totals) {
    QJsonArray entries;
    for (const Suite& suite : suites)
        entries.append(QJsonObject{{"name", suite.name},
                                   {"tests", suite.records.size()},
                                   {"failures", suite.failures},
                                   {"disabled", 0},
                                   {"errors", 0},
                                   {"time", seconds(suite.milliseconds) + u's'},
                                   {"testsuite", suite.records}});
    return QJsonDocument(QJsonObject{{"tests", totals.tests},
                                     {"failures", totals.failures},
                                     {"disabled", 0},
                                     {"errors", 0},
                                     {"timestamp", totals.start.toUTC().toString(Qt::ISODate)},
                                     {"time", seconds(totals.milliseconds) + u's'},
                                     {"name", "AllTests"},
                                     {"testsuites", entries}})
        .toJson();
}

void writeTestCase(QXmlStreamWriter& xml, const QJsonObject& record) {
    xml.writeStartElement("testcase");
    // The list fixes the order of the attributes, which a QJsonObject would give sorted by key.
    // Keys that a record lacks are left out.
    for (const char* key :
         {"name", "value_param", "type_param", "file", "line", "status", "result", "time", "timestamp", "classname"}) {
        const QJsonValue value = record.value(key);
        // A view makes the comparisons below compare text; on the bare pointer they would compare
        // addresses. With them `0.012s` is written as `0.012` and `COMPLETED` as `completed`.
        const std::string_view name = key;
        if (value.isDouble())
            xml.writeAttribute(key, QString::number(value.toInteger()));
        else if (!value.isUndefined())
            xml.writeAttribute(key, name == "time"                         ? value.toString().chopped(1)
                                    : name == "status" || name == "result" ? value.toString().toLower()
                                                                           : value.toString());
    }
    for (const QJsonValue failure : record.value("failures").toArray()) {
        const QString text = failure.toObject().value("failure").toString();
        xml.writeStartElement("failure");
        xml.writeAttribute("message", text);
        xml.writeAttribute("type", "");
        xml.writeCDATA(text);
        xml.writeEndElement();
    }
    if (record.value("result").toString() == u"SKIPPED")
        xml.writeEmptyElement("skipped");
    xml.writeEndElement();
}

QByteArray xmlReport(const QList<Suite>& suites, const Totals& totals) {
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("testsuites");
    xml.writeAttribute("tests", QString::number(totals.tests));
    xml.writeAttribute("failures", QString::number(totals.failures));
    xml.writeAttribute("disabled", "0");
    xml.writeAttribute("errors", "0");
    xml.writeAttribute("time", seconds(totals.milliseconds));
    // Local time with milliseconds, whereas the JSON report gives UTC in whole seconds.
    xml.writeAttribute("timestamp", totals.start.toString(Qt::ISODateWithMs));
    xml.writeAttribute("name", "AllTests");
    for (const Suite& suite : suites) {
        xml.writeStartElement("testsuite");
        xml.writeAttribute("name", suite.name);
        xml.writeAttribute("tests", QString::number(suite.records.size()));
        xml.writeAttribute("failures", QString::number(suite.failures));
        xml.writeAttribute("disabled", "0");
        xml.writeAttribute("skipped", QString::number(suite.skipped));
        xml.writeAttribute("errors", "0");
        xml.writeAttribute("time", seconds(suite.milliseconds));
        for (const QJsonValue record : suite.records)
            writeTestCase(xml, record.toObject());
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return text;
}

// --gtest_output names a format and then a file, or a folder for a file named after the program.
void writeReport(const QList<Run>& runs, const Totals& totals) {
    const QString flag = QString::fromStdString(GTEST_FLAG_GET(output));
    if (flag.isEmpty())
        return;
    const QString format = flag.section(u':', 0, 0);
    // Everything after the first colon is the path, further colons included. `xml:out/` gives a
    // file in `out` named after the program, and plain `json` gives `test_detail.json`.
    QString path = flag.section(u':', 1);
    if (path.isEmpty())
        path = "test_detail." + format;
    else if (path.endsWith(u'/'))
        path += QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + u'.' + format;

    const QList<Suite> suites = bySuite(runs);
    // The data goes to a temporary file that replaces the old report only on commit, so a failed
    // write leaves the old one as it was. Failure is printed but does not change the result of the
    // run.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        !file.write(format == u"json" ? jsonReport(suites, totals) : xmlReport(suites, totals)) || !file.commit())
        print("Could not write the report " + path + '\n');
}

void printSummary(const QList<Run>& runs, qsizetype suiteCount, qint64 milliseconds) {
    QStringList skipped;
    QStringList failed;
    for (const Run& run : runs) {
        if (run.verdict == Run::Verdict::Skipped)
            skipped.append(run.test);
        if (run.failed())
            failed.append(run.test + parameters(run.test));
    }
    // What is neither skipped nor failed has passed: 10 runs with 1 skipped and 2 failed print 7.
    QString text = "[----------] Global test environment tear-down\n[==========] " + countOf(runs.size(), "test") +
                   " from " + countOf(suiteCount, "test suite") + " ran." + duration(milliseconds, " ms total") +
                   "\n[  PASSED  ] " + countOf(runs.size() - skipped.size() - failed.size(), "test") + ".\n";
    if (!skipped.isEmpty())
        text += "[  SKIPPED ] " + countOf(skipped.size(), "test") + ", listed below:\n[  SKIPPED ] " +
                skipped.join("\n[  SKIPPED ] ") + '\n';
    if (!failed.isEmpty())
        text += "[  FAILED  ] " + countOf(failed.size(), "test") + ", listed below:\n[  FAILED  ] " +
                failed.join("\n[  FAILED  ] ") +
                QString("\n\n%1 FAILED %2\n").arg(failed.size(), 2).arg(failed.size() == 1 ? "TEST" : "TESTS");
    // When disabled tests are run as well they are among the runs, so there are none to mention.
    const int disabled = GTEST_FLAG_GET(also_run_disabled_tests) ? 0 : disabledTestsInFilter();
    if (disabled > 0)
        text += (failed.isEmpty() ? "\n" : "") +
                QString("  YOU HAVE %1 DISABLED %2\n\n").arg(disabled).arg(disabled == 1 ? "TEST" : "TESTS");
    print(text);
}

// One pass over the tests, printed as gtest prints it. Returns whether every test passed.
bool runOnce(const QStringList& tests, const QStringList& arguments, const QString& reportFolder) {
    const QDateTime start = QDateTime::currentDateTime();
    QElapsedTimer clock;
    clock.start();
    qsizetype suites = 0;
    // Counts the places where the suite changes: names from suites A, A, B give 2.
    for (qsizetype index = 0; index < tests.size(); ++index)
        suites += index == 0 || suiteOf(tests[index]) != suiteOf(tests[index - 1]);
    print("[==========] Running " + countOf(tests.size(), "test") + " from " + countOf(suites, "test suite") +
          ".\n[----------] Global test environment set-up.\n");

    QList<Run> runs;
    for (qsizetype first = 0; first < tests.size();) {
        const QString suite = suiteOf(tests[first]);
        qsizetype end = first;
        // Finds the end of the block of tests that share a suite, so that its heading can give
        // their number before the first one runs.
        while (end < tests.size() && suiteOf(tests[end]) == suite)
            ++end;
        print("[----------] " + countOf(end - first, "test") + " from " + suite + '\n');
        qint64 milliseconds = 0;
        for (qsizetype index = first; index < end; ++index) {
            // Looks at the runs of this pass only, so a new repetition starts afresh. After a
            // failure the remaining tests are listed as skipped without starting a process.
            const bool stopped = GTEST_FLAG_GET(fail_fast) &&
                                 std::any_of(runs.begin(), runs.end(), [](const Run& run) { return run.failed(); });
            if (stopped) {
                print("[ RUN      ] " + tests[index] + "\n[  SKIPPED ] " + tests[index] + duration(0) + '\n');
                runs.append({.test = tests[index],
                             .verdict = Run::Verdict::Skipped,
                             .record = emptyRecord(tests[index], "SKIPPED")});
            } else {
                // The report goes by the test's index because names of parameterized tests contain
                // slashes. It is unique within a pass.
                runs.append(runAlone(tests[index], arguments, reportFolder + '/' + QString::number(index) + ".json"));
            }
            milliseconds += runs.last().milliseconds;
        }
        print("[----------] " + countOf(end - first, "test") + " from " + suite + duration(milliseconds, " ms total") +
              "\n\n");
        first = end;
    }
    const qint64 milliseconds = clock.elapsed();
    printSummary(runs, suites, milliseconds);
    const qsizetype failures = std::count_if(runs.begin(), runs.end(), [](const Run& run) { return run.failed(); });
    // Each repetition writes to the same path, so the report of the last pass is the one that
    // remains.
    writeReport(runs, {.tests = runs.size(), .failures = failures, .start = start, .milliseconds = milliseconds});
    return failures == 0;
}

}  // namespace

QStringList selectedTests() {
    // A test runner that shares the tests out between programs names the share in the environment.
    const int shards = std::max(1, qEnvironmentVariableIntValue("GTEST_TOTAL_SHARDS"));
    // Shards count from 0, and an unset variable reads as 0, which with a single shard selects
    // every test.
    const int shard = qEnvironmentVariableIntValue("GTEST_SHARD_INDEX");
    QStringList tests;
    int runnable = 0;
    forEachTest([&](const testing::TestInfo& test) {
        if (!passesFilter(fullName(test)) || (isDisabled(test) && !GTEST_FLAG_GET(also_run_disabled_tests)))
            return;
        // Deals the runnable tests out in turn: with 3 shards, shard 1 takes numbers 1, 4, 7 and
        // so on. The count must go up for tests of other shards too, or the shares would overlap.
        if (runnable % shards == shard)
            tests.append(fullName(test));
        ++runnable;
    });
    return tests;
}

int runEachInAProcessOfItsOwn(const QStringList& tests, QStringList arguments) {
    arguments = argumentsForEachTest(std::move(arguments));
    // Creating this file is how a test program tells the runner that it supports sharding; nothing
    // is written into it.
    if (qEnvironmentVariableIsSet("GTEST_SHARD_STATUS_FILE"))
        QFile(qEnvironmentVariable("GTEST_SHARD_STATUS_FILE")).open(QIODevice::WriteOnly);
    const QString filter = QString::fromStdString(GTEST_FLAG_GET(filter));
    // The folder and the children's reports in it are removed when this function returns.
    const QTemporaryDir reports;
    const int repeat = GTEST_FLAG_GET(repeat);
    bool passed = true;
    // A negative count repeats without end, and 0 runs nothing and returns success.
    for (int iteration = 0; repeat < 0 || iteration < repeat; ++iteration) {
        if (repeat != 1)
            print(QString("\nRepeating all tests (iteration %1) . . .\n\n").arg(iteration + 1));
        if (filter != u"*")
            print("Note: Google Test filter = " + filter + '\n');
        // runOnce stands before `&&` so that later repetitions still run after one has failed.
        passed = runOnce(tests, arguments, reports.path()) && passed;
    }
    return passed ? 0 : 1;
}

}
