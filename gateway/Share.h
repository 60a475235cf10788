#pragma once

// The processor, among the requests at work out of turn. Any number of requests read their bodies, perform the calls
// that need no turn and write their answers at once, each on a thread of its own, and the system shares the processor
// among those threads alike: during a burst of hundreds of large requests on two cores, a small call waited seconds
// behind them, above all behind whichever of them held the heap's lock while the others ran. So work out of turn holds
// one of as many places as there are cores. A request that has had less of the processor than FIRST_PIECE goes before
// all others, in the order they came: a small call waits for no more than a piece of those at work and the first
// pieces of those that came before it. Those that have had more go on in the order they came, each at the end of a
// piece giving its place to any that should go first: the work begun is finished before more is begun, so that a
// burst holds no more memory than the same work done one after another would. What waits, for memory, for its turn at
// the database, for a digest or for its changes to be committed, gives its place up meanwhile.

#include <QtGlobal>

#include <chrono>

namespace tidewheel::gateway {

class Rota;

class Share {
public:
    // What a request has of the processor before it goes behind those that have had less: more than the work out of
    // turn of any small call, little enough that a burst's first pieces hold little.
    static constexpr auto FIRST_PIECE = std::chrono::microseconds(100);
    // How long the work of a request that has had more goes on, at most, before it gives its place up to one that
    // should go first.
    static constexpr auto LONGEST_PIECE = std::chrono::milliseconds(1);

    // Holds a place of the rota for this thread's work, numbered as it takes it, for as long as it lives, but for the
    // ends of its pieces and while it is away.
    explicit Share(Rota& rota);
    Share(const Share&) = delete;
    ~Share();

    // Called as the work goes on, as often as it likes: at the end of a piece, gives the place up to one that should
    // go first, if any waits. Does nothing on a thread that holds no place.
    static void look();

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
    bool _holds = false;
    // Processor time: what it had in the pieces before, and where the piece under way began.
    std::chrono::nanoseconds _had{};
    std::chrono::nanoseconds _pieceBegan{};
    int _untilLook = 0;
};

}  // namespace tidewheel::gateway
