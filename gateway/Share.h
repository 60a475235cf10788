#pragma once

// The processor, among the requests at work out of turn. Any number of requests read their bodies, perform the calls
// that need no turn and write their answers at once, each on a thread of its own, and the system shares the processor
// among those threads alike: during a burst of hundreds of large requests on two cores, a small call waited seconds
// behind them, above all behind whichever of them held the heap's lock while the others ran. So work out of turn holds
// one of as many places as there are cores. A request that holds little, as the budget counts it, goes before those
// that hold more, and those that hold little take their places in turn, a piece each: a small call waits for no more
// than a piece of each request at work. Those that hold more go on in the order they came, each at the end of a piece
// giving its place to any that should go first: the work begun is finished before more is begun, so that a burst holds
// no more memory than the same work done one after another would, beside what little each of the others holds. What
// waits, for memory, for its turn at the database, for a digest or for its changes to be committed, gives its place up
// meanwhile.

#include <QtGlobal>

#include <chrono>

namespace tidewheel::gateway {

class Rota;

class Share {
public:
    // How long the work of a request goes on, at most, before it gives its place up to one that should go first.
    static constexpr auto LONGEST_PIECE = std::chrono::milliseconds(1);

    // Holds a place of the rota for this thread's work, numbered as it takes it, for as long as it lives, but for the
    // ends of its pieces and while it is away.
    explicit Share(Rota& rota);
    Share(const Share&) = delete;
    ~Share();

    // Called as the work goes on, as often as it likes, with whether its request holds little, as the budget counts it:
    // at the end of a piece, or once the request has come to hold more than a little, gives the place up to one that
    // should go first, if any waits. Does nothing on a thread that holds no place.
    static void look(bool holdsLittle);

    // While it lives, the thread holds no place, and waits without holding up others' work.
    class Away {
    public:
        Away();
        Away(const Away&) = delete;
        ~Away();

    private:
        Share* const _share;
    };

private:
    // Its number in the rota: the lower, the sooner it goes.
    quint64 order() const;
    void enter();
    void leave();

    Rota& _rota;
    Share* const _previous;
    const quint64 _number;
    // While it holds little, it goes behind the others that hold little at the end of each piece, as newly numbered.
    quint64 _turn;
    bool _holdsLittle = true;
    bool _holds = false;
    // Of this thread's processor time, where the piece under way began.
    std::chrono::nanoseconds _pieceBegan{};
    int _untilLook = 0;
};

}  // namespace tidewheel::gateway
