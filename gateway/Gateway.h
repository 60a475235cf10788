#pragma once

// The platform's server, apart from its socket: turns HTTP requests into answers. Any thread may call it; requests
// take turns, but a password's digest is worked out while other requests go on.

#include "gateway/Operation.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace tidewheel::gateway {

// A lock that lets a number of holders in at a time, in the order they came, so that none waits much longer than those
// who came after it.
class Rota {
public:
    explicit Rota(std::size_t width) : _width(width) {}

    void lock();
    void unlock();
    // Whether anyone waits to come in.
    bool isAwaited();

private:
    struct Waiter {
        std::condition_variable admitted;
        bool in = false;
    };

    const std::size_t _width;
    std::mutex _mutex;
    std::size_t _inside = 0;
    std::deque<Waiter*> _waiting;
};

struct Response {
    int status;
    QByteArray contentType;
    QByteArray body;
};

class Gateway {
public:
    // Throws Error when the database or the catalogue cannot be opened.
    explicit Gateway(const QString& databasePath);

    // A page, or one of the catalogue's pictures.
    Response get(const QString& path, const QString& language) const;
    // A remoting packet at "/amf/", or one call in JSON at "/family/method".
    Response post(const QString& path, const QByteArray& body);

private:
    // A call's turn at the database and the values. Whoever gives it up while nobody waits for it commits what the
    // calls before changed, so that a burst of calls is committed as one; so does whoever gives it up once the
    // changes have waited for LONGEST_GROUP, so that a steady stream of calls is committed now and then.
    class Turn {
    public:
        explicit Turn(Gateway& gateway) : _gateway(gateway) { lock(); }
        ~Turn() { unlock(); }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

        void lock();
        void unlock();

    private:
        Gateway& _gateway;
        bool _held = false;
    };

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
    };

    Answer answerRemoting(const QByteArray& body, Turn& turn);
    Answer answerJson(const QString& operation, const QByteArray& body, Turn& turn);
    Performed perform(const QString& operation, const Value& parameters, const Value& deviceKey, Turn& turn);
    // The answer once the changes of its calls are on the disk, with the calls whose changes were undone failed. It
    // waits out of turn.
    Response afterCommits(const Answer& answer) const;

    // Values share their lists and records without locks, and the catalogue's are in many answers, so all but the
    // digests and the waits for commits is done in turn.
    Rota _turns{1};
    // As many digests as there are cores are worked out at a time, so that a burst of sign-ups ends in the order it
    // came, rather than all at its end.
    Rota _digests{std::max(1U, std::thread::hardware_concurrency())};
    Database _database;
    Catalogue _catalogue;
    Operations _operations;
    QMap<QString, PasswordLookup> _passwordLookups;
};

}  // namespace tidewheel::gateway
