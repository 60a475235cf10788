#pragma once

// Calls on a later turn of the event loop. Everything that waits goes through here, so a virtual clock runs it all.

#include <cstdint>
#include <functional>
#include <optional>

namespace tidewheel::inline runtime {

namespace Scheduler {

struct TaskId {
    double due = 0;
    std::uint64_t serial = 0;  // 0 names no task

    auto operator<=>(const TaskId&) const = default;
};

// Runs `task` once `milliseconds` have passed, and never inside this call. Tasks due together run in the order they
// were given. Wrap the task in weakly() for it to end with its owner, or capture a Ref for it to hold the owner.
TaskId after(double milliseconds, std::function<void()> task);
TaskId post(std::function<void()> task);
// Does nothing when the task has already run.
void cancel(TaskId id);

// For clocks: runs the tasks that are due, but none that they add.
void runTurn();
std::optional<double> nextDue();

}  // namespace Scheduler

// Held by whatever waits for something outside the process, such as a request on the wire.
// While one exists, a virtual clock runs no faster than real time.
class OutsideWait {
public:
    OutsideWait() { ++_count; }
    OutsideWait(const OutsideWait&) = delete;
    OutsideWait& operator=(const OutsideWait&) = delete;
    ~OutsideWait() { --_count; }

    static bool any() { return _count > 0; }
    static int count() { return _count; }

private:
    static inline int _count = 0;
};

}  // namespace tidewheel::inline runtime
