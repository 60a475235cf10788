#include "gateway/Database.h"

#include "core/core/Error.h"

#include <sqlite3.h>

namespace tidewheel::gateway {
namespace {

constexpr auto SCHEMA = R"(
    PRAGMA busy_timeout = 5000;
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = FULL;
    PRAGMA foreign_keys = ON;
    BEGIN;

    CREATE TABLE IF NOT EXISTS account (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        email TEXT NOT NULL UNIQUE COLLATE NOCASE,
        salt TEXT NOT NULL, iterations INTEGER NOT NULL, digest TEXT NOT NULL,
        token TEXT NOT NULL UNIQUE,
        metadata TEXT NOT NULL DEFAULT '{}',
        last_login TEXT);

    CREATE TABLE IF NOT EXISTS device (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        identifier TEXT NOT NULL UNIQUE,
        token TEXT NOT NULL UNIQUE,
        account_id INTEGER REFERENCES account,
        access_counter INTEGER NOT NULL DEFAULT 1,
        metadata TEXT NOT NULL DEFAULT '{}',
        created_at TEXT, updated_at TEXT);

    CREATE TABLE IF NOT EXISTS profile (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        account_id INTEGER NOT NULL REFERENCES account,
        token TEXT NOT NULL UNIQUE,
        name TEXT NOT NULL, birthday TEXT, avatar TEXT,
        created_at TEXT, last_login TEXT);

    CREATE TABLE IF NOT EXISTS progression (
        profile_id INTEGER NOT NULL REFERENCES profile ON DELETE CASCADE,
        hash TEXT NOT NULL,
        element_progression_id INTEGER NOT NULL, element_id INTEGER NOT NULL, grade_id INTEGER NOT NULL,
        nb_attempt INTEGER NOT NULL, nb_success INTEGER NOT NULL, nb_completed INTEGER NOT NULL,
        time_played INTEGER NOT NULL, succeeded INTEGER NOT NULL, completed INTEGER NOT NULL,
        created_at TEXT, updated_at TEXT, completed_at TEXT,
        PRIMARY KEY (profile_id, hash));

    CREATE TABLE IF NOT EXISTS achievement (
        profile_id INTEGER NOT NULL REFERENCES profile ON DELETE CASCADE,
        hash TEXT NOT NULL,
        progress INTEGER NOT NULL, completed_at TEXT,
        PRIMARY KEY (profile_id, hash));

    -- Saved work belongs to a child, or else to the account itself.
    CREATE TABLE IF NOT EXISTS state (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        account_id INTEGER NOT NULL REFERENCES account,
        profile_id INTEGER REFERENCES profile ON DELETE CASCADE,
        uid TEXT NOT NULL,
        record TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS state_owner ON state (account_id, profile_id, uid);

    COMMIT;
)";

int bind(sqlite3_stmt* statement, int place, const Value& value) {
    if (value.isText()) {
        const QByteArray text = value.toText().toUtf8();
        return sqlite3_bind_text(statement, place, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    if (value.isNumber() || value.isBoolean())
        return sqlite3_bind_double(statement, place, value.toNumber());
    return sqlite3_bind_null(statement, place);
}

Value column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_NULL:
        return nullptr;
    case SQLITE_TEXT:
        return reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    default:
        return sqlite3_column_double(statement, index);
    }
}

// Qt folds the case of one character into one, and leaves alone those that Unicode folds into several, such as "ß"
// into "ss"; their full upper case, folded, gives those. "İ" alone folds into its lower case.
QString foldedCase(const QString& text) {
    QString folded;
    for (const char32_t character : text.toUcs4()) {
        const QString alone = QString::fromUcs4(&character, 1);
        const QString upper = alone.toUpper();
        const QString lower = alone.toLower();
        folded += upper.size() > alone.size()   ? upper.toCaseFolded()
                  : lower.size() > alone.size() ? lower
                                                : alone.toCaseFolded();
    }
    return folded;
}

// fold(text): the text with its case folded, so that addresses are compared as people read them.
void fold(sqlite3_context* context, int, sqlite3_value** arguments) {
    const auto* const text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    if (!text)
        return sqlite3_result_null(context);
    const QByteArray folded = foldedCase(QString::fromUtf8(text, sqlite3_value_bytes(arguments[0]))).toUtf8();
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

}  // namespace

Database::Database(const QString& path) : _connection(nullptr, sqlite3_close) {
    sqlite3* connection = nullptr;
    const int status = sqlite3_open(qUtf8Printable(path), &connection);
    _connection.reset(connection);
    if (status != SQLITE_OK)
        throw Error("Cannot open " + path + ": " + sqlite3_errstr(status));
    sqlite3_create_function_v2(connection, "fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fold, nullptr,
                               nullptr, nullptr);
    execute(SCHEMA);
}

Value Database::run(const char* statement, std::initializer_list<Value> values) {
    const auto check = [this](int status, int expected) {
        if (status != expected)
            throw Error(sqlite3_errmsg(_connection.get()));
    };
    sqlite3_stmt* prepared = nullptr;
    check(sqlite3_prepare_v2(_connection.get(), statement, -1, &prepared, nullptr), SQLITE_OK);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalized(prepared, sqlite3_finalize);
    for (int place = 0; const Value& value : values)
        check(bind(prepared, ++place, value), SQLITE_OK);

    Value rows = Value::list();
    int status = 0;
    while ((status = sqlite3_step(prepared)) == SQLITE_ROW) {
        const Value row = Value::record();
        for (int index = 0; index < sqlite3_column_count(prepared); ++index)
            row.set(sqlite3_column_name(prepared, index), column(prepared, index));
        rows.append(row);
    }
    check(status, SQLITE_DONE);
    return rows;
}

void Database::transaction(const std::function<void()>& work) {
    execute("BEGIN IMMEDIATE");
    try {
        work();
        execute("COMMIT");
    } catch (...) {
        // SQLite undoes the transaction by itself after some failures, so this one may fail harmlessly.
        sqlite3_exec(_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::execute(const char* script) {
    if (sqlite3_exec(_connection.get(), script, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Error(sqlite3_errmsg(_connection.get()));
}

}  // namespace tidewheel::gateway
