#pragma once

// The base of every test: a virtual clock, seeded chance, an empty storage folder, and a failure for any uncaught
// error that the test did not take.

#include "core/core/EventDispatcher.h"
#include "core/core/Value.h"
#include "core/core/VirtualClock.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gmock/gmock.h>

void PrintTo(const QString& text, std::ostream* stream);
void PrintTo(const QByteArray& bytes, std::ostream* stream);

namespace tidewheel {
inline namespace runtime {
void PrintTo(const Value& value, std::ostream* stream);
}

class RuntimeTest : public testing::Test {
protected:
    RuntimeTest();
    ~RuntimeTest() override;

    void advance(double milliseconds) { _clock->advance(milliseconds); }
    // Runs what is due now, and what that posts in turn.
    void settle() { advance(0); }
    [[nodiscard]] bool until(const std::function<bool()>& condition, double limit = 20'000) {
        return _clock->advanceUntil(condition, limit);
    }
    VirtualClock& clock() const { return *_clock; }

    // An owner for the test's own listeners: `timer->addEventListener(type, owner(), [&] { ... });`
    Object* owner() const { return _owner; }
    // A folder of the test's own, apart from the storage folder.
    QString scratchFolder() const { return _folder.path(); }

    // Every log line so far, one a line.
    QString logged() const { return _logged.join('\n'); }
    QStringList takeUncaughtErrors() { return std::exchange(_uncaughtErrors, {}); }

private:
    Ref<VirtualClock> _clock;
    Ref<EventDispatcher> _owner;
    QTemporaryDir _folder;
    QStringList _logged;
    QStringList _uncaughtErrors;
};

// Keeps the events of the given types that a dispatcher sends.
class EventRecorder {
public:
    EventRecorder(EventDispatcher* source, const QStringList& types) { listen(source, types); }

    void listen(EventDispatcher* source, const QStringList& types);
    void clear() { _events.clear(); }

    QStringList types() const;
    int count() const { return int(_events.size()); }
    int count(const QString& type) const { return int(types().count(type)); }

    // Both throw, and so fail the test, when there is no such event.
    template <class EventClass = Event>
    const EventClass& at(int index) const {
        return dynamic_cast<const EventClass&>(*_events.at(std::size_t(index)));
    }

    template <class EventClass = Event>
    const EventClass& last() const {
        return at<EventClass>(count() - 1);
    }

private:
    Ref<EventDispatcher> _owner = make<EventDispatcher>();
    std::vector<std::shared_ptr<Event>> _events;
};

}  // namespace tidewheel
