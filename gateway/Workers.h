#pragma once

// The threads on which the gateway answers the requests that have come whole, so that the one thread that reads the
// connections never waits for an answer.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace tidewheel::gateway {

// Threads that answer whole requests. One more starts whenever all are busy, so that a request never waits for a
// thread, only for its turn at the gateway; so there are about as many as requests being answered.
class Workers {
public:
    void add(std::function<void()> task);

    // Returns once the tasks given so far are done and every thread has ended.
    void finish();

private:
    void work();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _ended;
    std::deque<std::function<void()>> _tasks;
    std::size_t _idle = 0;
    std::size_t _threads = 0;
    bool _finishing = false;
};

}  // namespace tidewheel::gateway
