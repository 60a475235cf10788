#pragma once

// The gateway's SQLite file. Statements are literals and every value is bound; a row comes back as a record.
// Everything throws Error on a failure.
//
// Changes are made in groups, so that a burst of calls costs one flush of the disk rather than one each: each change
// in a savepoint of the group's transaction, which undoes that change alone when it fails, and the group committed as
// one. Only one thread at a time may use the database, but any may wait for a commit.

#include "core/core/Value.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace tidewheel::gateway {

// How many characters of a state's members "category" and "element_id" the file keeps beside them, as SQL's
// member_start() takes them: those that a read needs to tell whether a long member can be among what it asks for, and
// one more, which tells whether the member goes on.
constexpr qsizetype MEMBER_START = 211;

class Database {
public:
    // Makes the file and its tables when they are missing.
    explicit Database(const QString& path);

    // Returns the list of rows. Texts, numbers and flags are bound as they are, anything else as null.
    Value run(const char* statement, std::initializer_list<Value> values = {});
    // The first row; absent when there is none.
    Value first(const char* statement, std::initializer_list<Value> values = {}) {
        return run(statement, values).at(0);
    }
    // The first column of the first row as it is stored, a text in UTF-8, rather than read into a value; empty when
    // there is none.
    QByteArray bytes(const char* statement, std::initializer_list<Value> values = {});

    // The changes of one group, and whether they are on the disk yet.
    struct Group {
        bool ended = false;
        // Why the group was undone, if it was.
        std::optional<QString> failure;
    };

    // Commits the open group, if any.
    ~Database();

    // Makes the changes of `work` in the open group, opening one if none is, and returns that group. Undone alone
    // when `work` throws. Nothing is on the disk before the group is committed.
    std::shared_ptr<const Group> change(const std::function<void()>& work);
    // How many rows the changes so far have inserted, updated or deleted, in all.
    qint64 rowsChanged() const;
    // How long ago the open group began; absent when none is open.
    std::optional<std::chrono::steady_clock::duration> openGroupAge() const;
    // Commits the open group, if any, or undoes it all when that fails.
    void commit();
    // Returns once the group has ended; throws Error unless it is on the disk. Any thread may call it.
    void awaitCommit(const Group& group) const;

private:
    // The statement, compiled once, with the values bound; reset it after use.
    sqlite3_stmt* prepared(const char* statement, std::initializer_list<Value> values);
    void check(int status, int expected) const;
    void execute(const char* script);
    void addMissingColumn(const char* table, const char* column, const char* type);
    void end(std::optional<QString> failure);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
    // Compiled statements, by their text; finalised before the connection is closed.
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, Finalize>> _statements;
    std::shared_ptr<Group> _open;
    std::chrono::steady_clock::time_point _opened;
    mutable std::mutex _ending;
    mutable std::condition_variable _ended;
};

}  // namespace tidewheel::gateway
