#include "gateway/Share.h"

#include "gateway/Gateway.h"

#include <ctime>

namespace tidewheel::gateway {
namespace {

// Most looks only count down: the thread's processor time, which takes a call to the system, is read every so many.
constexpr int LOOKS_PER_CLOCK = 16;
// Added to the number of a request that has had its first piece, so that those that have not go first.
constexpr quint64 HAD_FIRST_PIECE = quint64(1) << 62;

thread_local Share* holder = nullptr;

std::chrono::nanoseconds processorTime() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

}  // namespace

Share::Share(Rota& rota) : _rota(rota), _previous(holder), _number(rota.take()) {
    enter();
    holder = this;
}

Share::~Share() {
    holder = _previous;
    leave();
}

void Share::look() {
    Share* const share = holder;
    if (!share || !share->_holds || --share->_untilLook > 0)
        return;
    share->_untilLook = LOOKS_PER_CLOCK;
    const auto piece = processorTime() - share->_pieceBegan;
    const bool first = share->_had < FIRST_PIECE;
    if (first ? share->_had + piece < FIRST_PIECE : piece < LONGEST_PIECE)
        return;
    share->_had += piece;
    share->_pieceBegan += piece;
    if (share->_rota.waitsBefore(share->order())) {
        share->leave();
        share->enter();
    }
}

quint64 Share::order() const {
    return _had < FIRST_PIECE ? _number : HAD_FIRST_PIECE + _number;
}

void Share::enter() {
    _rota.lock(order());
    _holds = true;
    _pieceBegan = processorTime();
    _untilLook = LOOKS_PER_CLOCK;
}

void Share::leave() {
    if (!std::exchange(_holds, false))
        return;
    _had += processorTime() - _pieceBegan;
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
