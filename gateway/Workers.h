#pragma once

// The threads on which the gateway answers the requests that have come whole, so that the one thread that reads the
// connections never waits for an answer.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace tidewheel::gateway {

// Threads that answer whole requests. One more starts whenever all are busy, so that a request never waits for a
// thread, only for its turn at the gateway; so there are about as many as requests being answered.
class Workers {
public:
    void add(std::function<void()> task);

    // Waits for the threads that have ended since it last looked to be gone, and with them what they held for
    // themselves, which is then back in the heap. Returns how many threads are left.
    std::size_t reap();

    // Returns once the tasks given so far are done and every thread has ended.
    void finish();

private:
    void work();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _tasks;
    std::size_t _idle = 0;
    std::map<std::thread::id, std::thread> _threads;
    std::vector<std::thread::id> _ended;
    bool _finishing = false;
};

}  // namespace tidewheel::gateway
