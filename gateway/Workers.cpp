#include "gateway/Workers.h"

#include <chrono>
#include <thread>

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
        ++_threads;
        std::thread([this] { work(); }).detach();
    } else {
        _wake.notify_one();
    }
}

void Workers::finish() {
    std::unique_lock lock(_mutex);
    _finishing = true;
    _wake.notify_all();
    _ended.wait(lock, [this] { return _threads == 0; });
}

void Workers::work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        ++_idle;
        _wake.wait_for(lock, IDLE_THREAD_TIME, [this] { return !_tasks.empty() || _finishing; });
        --_idle;
        if (_tasks.empty()) {
            --_threads;
            _ended.notify_all();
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
