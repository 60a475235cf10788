#include "gateway/Workers.h"

#include <chrono>

namespace tidewheel::gateway {
namespace {

using namespace std::chrono_literals;

// A thread that has had nothing to do for this long ends.
constexpr auto IDLE_THREAD_TIME = 2s;

}  // namespace

void Workers::add(std::function<void()> task) {
    const std::scoped_lock lock(_mutex);
    _tasks.push_back(std::move(task));
    if (_tasks.size() > _idle) {
        // It waits for the lock before it looks for work, so it is in the map first.
        std::thread thread([this] { work(); });
        const std::thread::id id = thread.get_id();
        _threads.emplace(id, std::move(thread));
    } else {
        _wake.notify_one();
    }
}

std::size_t Workers::reap() {
    std::vector<std::thread> ended;
    std::size_t left = 0;
    {
        const std::scoped_lock lock(_mutex);
        for (const std::thread::id id : _ended)
            ended.push_back(std::move(_threads.extract(id).mapped()));
        _ended.clear();
        left = _threads.size();
    }
    // Each has only its own end left to run.
    for (std::thread& thread : ended)
        thread.join();
    return left;
}

void Workers::finish() {
    std::map<std::thread::id, std::thread> threads;
    {
        const std::scoped_lock lock(_mutex);
        _finishing = true;
        _wake.notify_all();
        threads.swap(_threads);
        _ended.clear();
    }
    for (auto& [id, thread] : threads)
        thread.join();
}

void Workers::work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        ++_idle;
        _wake.wait_for(lock, IDLE_THREAD_TIME, [this] { return !_tasks.empty() || _finishing; });
        --_idle;
        if (_tasks.empty()) {
            _ended.push_back(std::this_thread::get_id());
            return;
        }
        std::function<void()> task = std::move(_tasks.front());
        _tasks.pop_front();
        lock.unlock();
        task();
        task = nullptr;
        lock.lock();
    }
}

}  // namespace tidewheel::gateway
