/*
 * Gives each test its starting state, prints Qt strings, byte arrays and Values readably in
 * failures, and records events. The fixture's listeners gather log lines and uncaught errors from
 * construction on, and its destructor checks the errors that are left.
 */
#include "support/core/RuntimeTest.h"

#include "core/core/FrameTicker.h"
#include "core/core/Json.h"
#include "core/core/Log.h"
#include "core/core/Random.h"
#include "core/io/Files.h"

void PrintTo(const QString& text, std::ostream* stream) {
    *stream << '"' << text.toStdString() << '"';
}

// The printer for std::string escapes unprintable bytes, which keeps binary data legible.
void PrintTo(const QByteArray& bytes, std::ostream* stream) {
    *stream << testing::PrintToString(bytes.toStdString());
}

namespace tidewheel {

void runtime::PrintTo(const Value& value, std::ostream* stream) {
    *stream << value.className().toStdString() << (value.isAbsent() ? "absent" : toJson(value).toStdString());
}

RuntimeTest::RuntimeTest() : _clock(VirtualClock::install()), _owner(make<EventDispatcher>()) {
    Random::seed(1);
    Files::setStorageFolder(_folder.filePath("storage"));
    Log::lines().add(owner(), [this](const LogLine& line) { _logged.append(line.category + ": " + line.message); });
    uncaughtErrors().add(owner(), [this](const QString& message) { _uncaughtErrors.append(message); });
    // The first frame comes at once; a test begins between two frames, as every later moment of the game does.
    const ListenerId frame = FrameTicker::instance().addEventListener(Event::ENTER_FRAME, owner(), [] {});
    // The listener is there only for this first frame. Settling moves the clock by 0 ms, so the
    // test still starts at the time of installation.
    settle();
    FrameTicker::instance().removeEventListener(frame);
}

RuntimeTest::~RuntimeTest() {
    // takeUncaughtErrors() empties the list, so only errors that the test left there fail it.
    EXPECT_THAT(_uncaughtErrors, testing::IsEmpty());
}

// May be called for several sources, whose events then share one list in order of arrival. Each is
// cloned because it is kept after the listener returns.
void EventRecorder::listen(EventDispatcher* source, const QStringList& types) {
    for (const QString& type : types)
        source->addEventListener(type, _owner.get(), [this](const Event& event) { _events.push_back(event.clone()); });
}

QStringList EventRecorder::types() const {
    QStringList result;
    for (const auto& event : _events)
        result.append(event->type());
    return result;
}

}  // namespace tidewheel
