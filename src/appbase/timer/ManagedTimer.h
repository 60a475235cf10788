#pragma once

// Timers and time-outs that pause while the application sleeps. A running or paused one is held by its list.

#include "core/core/Timer.h"

#include <QStringList>

namespace tidewheel::timer {

class ManagedTimer : public Timer {
public:
    using List = std::vector<Ref<ManagedTimer>>;

    // The group that pauseAll() and resumeAll() never touch.
    static constexpr auto DEFAULT_EXCLUSION_GROUP = "defaultExclude";

    // Snapshots, in the order in which the timers entered that state.
    static List activeTimers();
    static List pausedTimers();

    // The empty name stands for the timers without a group.
    static void pauseAll(const QStringList& sparedGroups = {});
    static void pauseGroups(const QStringList& groups);
    static void pauseGroup(const QString& group) { pauseGroups({group}); }
    static void resumeAll(const QStringList& sparedGroups = {});
    static void resumeGroups(const QStringList& groups);
    static void resumeGroup(const QString& group) { resumeGroups({group}); }

    explicit ManagedTimer(double delay, int repeatCount = 0, QString group = {})
        : Timer(delay, repeatCount), _group(std::move(group)) {}

    const QString& group() const { return _group; }
    void setGroup(QString group) { _group = std::move(group); }

    void start() override;
    void stop() override;
    void pause() override;
    void resume() override;

private:
    bool isSpared(const QStringList& sparedGroups) const;
    void changeState(const std::function<void()>& change);

    QString _group;
};

// Calls a closure once, after a delay. It takes no listeners.
class ManagedTimeoutTimer : public ManagedTimer {
public:
    static constexpr auto MANAGED_TIMEOUT_GROUP = "managedTimeoutGroup";

    ManagedTimeoutTimer(std::function<void()> closure, double delay);

    // Replaces a pending call. An empty closure arms nothing.
    void setTimeout(std::function<void()> closure, double delay);
    void clearTimeout();

protected:
    void addListener(EventListener listener) override;
    void removeListener(const ListenerId& id) override;

private:
    void onComplete();

    std::function<void()> _closure;
};

// Wrap the closure in weakly() for the call to end with its owner. Keep the result only to clear it.
Ref<ManagedTimeoutTimer> setManagedTimeout(std::function<void()> closure, double delay);

}  // namespace tidewheel::timer
