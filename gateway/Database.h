#pragma once

// The gateway's SQLite file. Statements are literals and every value is bound; a row comes back as a record.
// Everything throws Error on a failure.

#include "core/core/Value.h"

struct sqlite3;

namespace tidewheel::gateway {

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

    // On the disk when this returns; undone when `work` throws.
    void transaction(const std::function<void()>& work);

private:
    void execute(const char* script);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
};

}  // namespace tidewheel::gateway
