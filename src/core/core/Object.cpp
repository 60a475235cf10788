#include "core/core/Object.h"

#include <limits>

namespace tidewheel::inline runtime {
namespace {

// Counted without a lock, on the thread that makes or ends the object: the game keeps all of its objects on one
// thread, and the gateway, which makes values on many and ends shared ones on any, never reads the count.
thread_local std::size_t liveObjects = 0;

// The count of an object that is being destroyed: so high that a Ref made in a destructor cannot end it again.
constexpr int DYING = std::numeric_limits<int>::max() / 2;

}  // namespace

Object::Object() {
    ++liveObjects;
}

Object::~Object() {
    --liveObjects;
}

std::size_t Object::liveCount() {
    return liveObjects;
}

void Object::release() const {
    // The thread that drops the last reference to a shared object sees all that the others did to it.
    const int left = _shared ? std::atomic_ref(_references).fetch_sub(1, std::memory_order_acq_rel) - 1 : --_references;
    if (left > 0)
        return;
    _references = DYING;
    _lifeToken.reset();
    delete this;
}

std::weak_ptr<void> Object::lifeToken() const {
    if (!_lifeToken && _references < DYING)
        _lifeToken = std::make_shared<char>();
    return _lifeToken;
}

}  // namespace tidewheel::inline runtime
