#include "gateway/Share.h"

#include "gateway/Rota.h"

#include <ctime>

namespace tidewheel::gateway {
namespace {

// Most looks only count down: the thread's processor time, which takes a call to the system, is read every so many.
constexpr int LOOKS_PER_CLOCK = 16;
// Added to the number of a request that holds more than a little, so that those that hold little go first.
constexpr quint64 HOLDS_MORE = quint64(1) << 62;

thread_local Share* holder = nullptr;

std::chrono::nanoseconds processorTime() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

}  // namespace

Share::Share(Rota& rota) : _rota(rota), _previous(holder), _number(rota.take()), _turn(_number) {
    enter();
    holder = this;
}

Share::~Share() {
    holder = _previous;
    leave();
}

void Share::look(bool holdsLittle) {
    Share* const share = holder;
    if (!share || !share->_holds)
        return;
    // Having come to hold more, it goes behind those that hold little at once: else a burst of requests, each let in
    // while it holds little, would each go on for a piece however much it comes to hold meanwhile.
    const bool cameToHoldMore = share->_holdsLittle && !holdsLittle;
    share->_holdsLittle = holdsLittle;
    if (!cameToHoldMore) {
        if (--share->_untilLook > 0)
            return;
        share->_untilLook = LOOKS_PER_CLOCK;
        if (processorTime() - share->_pieceBegan < LONGEST_PIECE)
            return;
    }
    if (share->_holdsLittle)
        share->_turn = share->_rota.take();
    if (share->_rota.waitsBefore(share->order())) {
        share->leave();
        share->enter();
    } else {
        share->_pieceBegan = processorTime();
    }
}

quint64 Share::order() const {
    return _holdsLittle ? _turn : HOLDS_MORE + _number;
}

void Share::enter() {
    _rota.lock(order());
    _holds = true;
    _pieceBegan = processorTime();
    _untilLook = LOOKS_PER_CLOCK;
}

void Share::leave() {
    if (std::exchange(_holds, false))
        _rota.unlock();
}

Share::Away::Away() : _share(holder && holder->_holds ? holder : nullptr) {
    if (_share)
        _share->leave();
}

Share::Away::~Away() {
    if (_share)
        _share->enter();
}

}  // namespace tidewheel::gateway
