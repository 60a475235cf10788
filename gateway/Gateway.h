#pragma once

// The platform's server, apart from its socket: turns HTTP requests into answers. Any thread may call it; requests
// take turns at the database, while their bodies are read, their passwords' digests worked out and their answers
// written out of turn.

#include "core/system/Cores.h"
#include "gateway/Heap.h"
#include "gateway/Operation.h"
#include "gateway/Rota.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <variant>

namespace tidewheel::gateway {

// Runs pieces of work one at a time, each family's in the order they came, the families' in fair turns: the next piece
// is the first of the family whose pieces have held the turns least, as a clock of the turns counts it, a family that
// comes counting from the moment it comes, so that however many pieces one family sends at once, and however long
// each holds the turns, another's waits for a piece of each family at most, and no family goes behind for having
// waited. Whoever comes while no one runs them runs them, until none is left or it has gone on for LONGEST_RUN since
// its own; a thread whose piece another runs sleeps until it is done. So pieces run back to back, where handing the
// turn from thread to thread would leave each piece waiting for its thread to be woken, which on a busy machine takes
// longer than most pieces.
class Turns {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // `afterEach` is called after each piece, in turn, with whether more pieces wait.
    explicit Turns(std::function<void(bool more)> afterEach, Clock clock = std::chrono::steady_clock::now)
        : _afterEach(std::move(afterEach)), _clock(std::move(clock)) {}

    // What `work` returns or throws. Pieces of no family are each a family of their own.
    template <class Work>
    auto run(const QString& family, Work work) {
        std::optional<decltype(work())> result;
        runPiece(family, [&] { result.emplace(work()); });
        return std::move(*result);
    }
    template <class Work>
    auto run(Work work) {
        return run({}, std::move(work));
    }

    // How many pieces wait for their turn.
    std::size_t waiting() const;

private:
    struct Line;
    struct Piece {
        const std::function<void()>& work;
        // What the piece allocates is its request's, whichever thread runs it.
        Account* account;
        Line* line = nullptr;
        std::exception_ptr failure;
        bool done = false;
        std::condition_variable woken;
    };
    // A family's pieces that wait, and when, by the turns' clock, its pieces will have held them for as long as they
    // have: its place among the others.
    struct Line {
        std::deque<Piece*> pieces;
        std::chrono::nanoseconds finish{};
        // Whether it has a place among the lines that wait, or its piece is running.
        bool waits = false;
        bool running = false;
    };
    // A line that waits: its finish, and then the order in which it came to wait.
    using Place = std::pair<std::chrono::nanoseconds, quint64>;

    void runPiece(const QString& family, const std::function<void()>& work);
    void enqueue(const QString& family, Piece& piece);
    // The next piece, taken from its line, which no longer waits.
    Piece* next();
    void wait(Line& line);
    // Takes a piece that was never run out of its line.
    void leave(Piece& piece);
    // Lets go of lines that neither wait nor are behind: they would come back at the clock's moment anyway.
    void forgetIdle();

    const std::function<void(bool)> _afterEach;
    const Clock _clock;
    mutable std::mutex _mutex;
    std::unordered_map<QString, Line> _lines;
    std::map<Place, Line*> _order;
    std::size_t _pieces = 0;
    quint64 _comings = 0;
    // The turns' clock: the finish of the line whose piece was taken last, as it was taken, or of the last piece to
    // end, whichever is later.
    std::chrono::nanoseconds _now{};
    bool _running = false;
};

// Whose call it is and what it asks, as far as it tells before its turn: the token or the device key that it names, and
// its operation, so that one client's reads and another's saves of the same data are each a family of their own. None
// when it names no one.
std::optional<QString> familyOf(const QString& operation, const Value& parameters);

struct Response {
    int status;
    QByteArray contentType;
    QByteArray body;
};

class Gateway {
public:
    // Throws Error when the database or the catalogue cannot be opened.
    explicit Gateway(const QString& databasePath);

    // Numbers a request in the order that it came, which it keeps should it need a password's digest: a burst of
    // sign-ups is let work their digests out in the order it came, however its threads are woken.
    quint64 arrive() { return _digests.take(); }

    // A page, or one of the catalogue's pictures.
    Response get(const QString& path, const QString& language) const;
    // A remoting packet at "/amf/", or one call in JSON at "/family/method". The meter may stop the request as its
    // values and its answer are made; what it throws ends the request, unless one of its calls has changed something,
    // when the calls left fail instead and the answers of those that changed something are written all the same.
    // A request that was not numbered as it came is numbered now.
    Response post(const QString& path, const QByteArray& body, Meter* meter = nullptr,
                  std::optional<quint64> arrival = std::nullopt);

private:
    class Exchange;

    // An answer, written in turn, that is sent once the changes of its calls are on the disk: its head, and each
    // call's part of it, which becomes `unsaved` should the call's changes be undone.
    struct Answer {
        struct Part {
            QByteArray bytes;
            QString operation;
            std::shared_ptr<const Database::Group> changes;
            QByteArray unsaved;
        };

        QByteArray contentType;
        QByteArray head;
        QList<Part> parts;
    };

    // The platform's envelope around an operation's data or error, and the changes that it waits for.
    struct Performed {
        Value envelope;
        std::shared_ptr<const Database::Group> changes;
        // Whether the call changed any row.
        bool changed = false;
        Handled::AfterTurn afterTurn;
    };

    // Why the call is refused before it is performed, if it is; any thread may ask. What its precheck wrote for it
    // goes to `written`.
    std::optional<Value> refusalOf(const QString& operation, const Value& parameters, Meter* meter,
                                   QList<WrittenMember>& written) const;
    // Performs the call, unless it needs the digest of a password and has none yet: then names that password; or
    // unless it wants room for its answer that it found none of at once: then, undone, names how much. A call out of
    // turn leaves the database alone.
    std::variant<Performed, Password, RoomWanted> perform(Call& call, const QString& operation);
    // After each piece: commits what the calls before changed once no more pieces wait, so that a burst of calls is
    // committed as one, or once the changes have waited for LONGEST_GROUP, so that a steady stream is committed now
    // and then.
    void afterEach(bool more);
    // The answer once the changes of its calls are on the disk, with the calls whose changes were undone failed. It
    // waits out of turn.
    Response afterCommits(const Answer& answer, Meter* meter) const;

    // Values share their lists and records without locks, so a request's own values are made and dropped by one
    // thread at a time, and nothing that other requests share leaves a turn unless it is frozen, as the catalogue is.
    Turns _turns{[this](bool more) { afterEach(more); }};
    // Digests are worked out a few at a time, in the order their requests came, so that a burst of sign-ups ends in
    // the order it came, rather than all at its end. They hold no place at the processor, so no more of them run at
    // once than half the cores, and the rest is left to the answers of other requests.
    Rota _digests{std::size_t(std::max(1, usableCores() / 2))};
    // The work out of turn: as many pieces at a time as there are cores (see Share).
    Rota _processors{std::size_t(usableCores())};
    Database _database;
    Catalogue _catalogue;
    Operations _operations;
    QMap<QString, PasswordLookup> _passwordLookups;
    QMap<QString, Precheck> _prechecks;
    // Performed out of turn, on the thread of their request: a request of these alone waits for no other.
    const QSet<QString> _outOfTurn = catalogueOperations();
};

}  // namespace tidewheel::gateway
