/*
 * Keeps waiting tasks in one map by due time, then serial; after() asks the Clock to wake for a
 * new earliest task, and runTurn() runs what is due and asks again.
 */
#include "core/core/Scheduler.h"

#include "core/core/Clock.h"
#include "core/core/Error.h"

#include <map>

namespace tidewheel::inline runtime {
namespace {

std::uint64_t lastSerial = 0;

std::map<Scheduler::TaskId, std::function<void()>>& tasks() {
    static Immortal<std::map<Scheduler::TaskId, std::function<void()>>> waiting;
    return *waiting;
}

}  // namespace

Scheduler::TaskId Scheduler::after(double milliseconds, std::function<void()> task) {
    const TaskId id{Clock::now() + (milliseconds > 0 ? milliseconds : 0), ++lastSerial};
    const auto added = tasks().emplace(id, std::move(task)).first;
    if (added == tasks().begin())
        World::get<Clock>().wakeAt(id.due);
    return id;
}

Scheduler::TaskId Scheduler::post(std::function<void()> task) {
    return after(0, std::move(task));
}

void Scheduler::cancel(TaskId id) {
    // Extracted first, because what the task holds may cancel other tasks as it dies.
    const auto cancelled = tasks().extract(id);
}

void Scheduler::runTurn() {
    // Fixed before the loop, so tasks posted meanwhile wait for the next turn: with {100, 7} here,
    // {100, 8} stays.
    const TaskId last{Clock::now(), lastSerial};
    while (!tasks().empty() && tasks().begin()->first <= last) {
        // Out of the map before it runs, so that a task cancelling itself finds nothing to
        // destroy.
        const auto task = tasks().extract(tasks().begin());
        guarded(task.mapped());
    }
    if (const auto due = nextDue())
        World::get<Clock>().wakeAt(*due);
}

std::optional<double> Scheduler::nextDue() {
    return tasks().empty() ? std::nullopt : std::optional(tasks().begin()->first.due);
}

}  // namespace tidewheel::inline runtime
