#include "gateway/Database.h"

#include "core/core/Error.h"
#include "core/core/Text.h"
#include "gateway/Heap.h"
#include "gateway/StoredJson.h"

#include <QScopeGuard>

#include <malloc.h>
#include <sqlite3.h>

#include <cstdlib>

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
        -- The address as people read it, by which an account is looked up; the gateway writes it with the address.
        folded_email TEXT,
        salt TEXT NOT NULL, iterations INTEGER NOT NULL, digest TEXT NOT NULL,
        token TEXT NOT NULL UNIQUE,
        metadata TEXT NOT NULL DEFAULT '{}',
        last_login TEXT, metadata_bytes INTEGER DEFAULT 2, metadata_values INTEGER DEFAULT 1);

    CREATE TABLE IF NOT EXISTS device (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        identifier TEXT NOT NULL UNIQUE,
        token TEXT NOT NULL UNIQUE,
        account_id INTEGER REFERENCES account,
        access_counter INTEGER NOT NULL DEFAULT 1,
        metadata TEXT NOT NULL DEFAULT '{}',
        created_at TEXT, updated_at TEXT,
        metadata_bytes INTEGER DEFAULT 2, metadata_values INTEGER DEFAULT 1);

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
        record TEXT NOT NULL,
        -- Of the record: its members "category" and "element_id" as JSON, by which reads choose states without reading
        -- the rest, its bytes and values, which bound what reading all of an owner's states back makes, and the first
        -- characters of those members, which tell a read whether a long one can be among what it asks for without
        -- reading it. The gateway writes them with the record.
        category TEXT, element_id TEXT, record_bytes INTEGER, record_values INTEGER,
        category_start TEXT, element_id_start TEXT);
    CREATE INDEX IF NOT EXISTS state_owner ON state (account_id, profile_id, uid);
)";

// Earlier files kept no more of a state than its record: each file gets the columns, and records that other tools
// wrote or changed are measured again. The columns come after the record, whose long text SQLite would read through to
// reach them, so an index holds them too, and reads of them go no further.
constexpr std::pair<const char*, const char*> STATE_COLUMNS[] = {
    {"category", "TEXT"},         {"element_id", "TEXT"},     {"record_bytes", "INTEGER"},
    {"record_values", "INTEGER"}, {"category_start", "TEXT"}, {"element_id_start", "TEXT"}};
constexpr auto STATE_SIZES = R"(
    UPDATE state SET category = stored_member(record, 'category'), element_id = stored_member(record, 'element_id'),
        record_bytes = length(CAST(record AS BLOB)), record_values = stored_values(record)
    WHERE record_values IS NULL OR record_bytes IS NOT length(CAST(record AS BLOB));
    CREATE INDEX IF NOT EXISTS state_shelf ON state
        (account_id, profile_id, id, record_bytes, record_values, category, element_id);
    UPDATE state SET category_start = member_start(category), element_id_start = member_start(element_id)
    WHERE category_start IS NOT member_start(category) OR element_id_start IS NOT member_start(element_id);
    CREATE INDEX IF NOT EXISTS state_choice ON state
        (account_id, profile_id, id, record_bytes, record_values, category_start, element_id_start);
)";

// The bytes and values of an account's or a device's metadata bound what reading it back makes, before it is read; the
// gateway writes them with the metadata, and those of '{}' are the default. Earlier files kept no sizes, and other
// tools may change the metadata: each file gets the columns, and what was written without them is measured again. An
// index holds them, as the states' sizes, since they come after the metadata's long text.
constexpr std::pair<const char*, const char*> METADATA_COLUMNS[] = {{"metadata_bytes", "INTEGER DEFAULT 2"},
                                                                    {"metadata_values", "INTEGER DEFAULT 1"}};
constexpr auto METADATA_SIZES = R"(
    UPDATE account SET metadata_bytes = length(CAST(metadata AS BLOB)), metadata_values = stored_values(metadata)
    WHERE metadata_values IS NULL OR metadata_bytes IS NOT length(CAST(metadata AS BLOB));
    UPDATE device SET metadata_bytes = length(CAST(metadata AS BLOB)), metadata_values = stored_values(metadata)
    WHERE metadata_values IS NULL OR metadata_bytes IS NOT length(CAST(metadata AS BLOB));
    CREATE INDEX IF NOT EXISTS account_metadata_size ON account (id, metadata_bytes, metadata_values);
    CREATE INDEX IF NOT EXISTS device_metadata_size ON device (id, metadata_bytes, metadata_values);
)";

// Every call with an account's token looks the account up, and the last login comes after the metadata: an index holds
// what the lookup answers, so that it does not read through the metadata to reach it.
constexpr auto ACCOUNT_BY_TOKEN = R"(
    CREATE INDEX IF NOT EXISTS account_by_token ON account (token, id, email, salt, iterations, digest, last_login);
)";

// Earlier files kept the folded address in an index on fold(email), which named a function that only the gateway has,
// so that no other tool could check or change them. Each file gets the column, and addresses that other tools wrote or
// changed are folded again.
constexpr auto FOLDED_EMAIL = R"(
    DROP INDEX IF EXISTS account_folded_email;
    CREATE INDEX IF NOT EXISTS account_by_folded_email ON account (folded_email);
    UPDATE account SET folded_email = fold(email) WHERE folded_email IS NOT fold(email);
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
    case SQLITE_TEXT: {
        const auto* const text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
        return fromUtf8Whole({text, sqlite3_column_bytes(statement, index)});
    }
    default:
        return sqlite3_column_double(statement, index);
    }
}

// Qt folds the case of one character into one, and leaves alone those that Unicode folds into several, such as "ß"
// into "ss"; their full upper case, folded, gives those. "İ" alone folds into its lower case. QString::fromUcs4 would
// drop a U+FEFF as a byte-order mark.
QString foldedCase(const QString& text) {
    QString folded;
    for (const char32_t character : text.toUcs4()) {
        const QString alone = QStringView(QChar::fromUcs4(character)).toString();
        const QString upper = alone.toUpper();
        const QString lower = alone.toLower();
        folded += upper.size() > alone.size()   ? upper.toCaseFolded()
                  : lower.size() > alone.size() ? lower
                                                : alone.toCaseFolded();
    }
    return folded;
}

// fold(text): the text with its case folded, so that addresses are compared as people read them. Every account's
// address is folded again when the file is opened, so plain ASCII, the usual address, is folded as it is.
void fold(sqlite3_context* context, int, sqlite3_value** arguments) {
    const auto* const text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    if (!text)
        return sqlite3_result_null(context);
    const QByteArrayView bytes(text, sqlite3_value_bytes(arguments[0]));
    if (std::all_of(bytes.begin(), bytes.end(), [](char byte) { return uchar(byte) < 0x80; })) {
        const QByteArray folded = bytes.toByteArray().toLower();
        return sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
    }
    const QByteArray folded = foldedCase(fromUtf8Whole(bytes)).toUtf8();
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

// stored_values(record): how many values the JSON text holds; null when it is not JSON.
void storedValues(sqlite3_context* context, int, sqlite3_value** arguments) {
    const auto* const text = static_cast<const char*>(sqlite3_value_blob(arguments[0]));
    try {
        sqlite3_result_int64(context, valuesIn({text, sqlite3_value_bytes(arguments[0])}));
    } catch (const Error&) {
        sqlite3_result_null(context);
    }
}

// stored_member(record, key): the JSON text of the object's member of that key; null when it has none, or is no JSON
// object.
void storedMember(sqlite3_context* context, int, sqlite3_value** arguments) {
    const auto* const text = static_cast<const char*>(sqlite3_value_blob(arguments[0]));
    const auto* const key = reinterpret_cast<const char*>(sqlite3_value_text(arguments[1]));
    try {
        const auto member = memberOf({text, sqlite3_value_bytes(arguments[0])}, QString::fromUtf8(key));
        if (!member)
            return sqlite3_result_null(context);
        sqlite3_result_text(context, member->json.data(), int(member->json.size()), SQLITE_TRANSIENT);
    } catch (const Error&) {
        sqlite3_result_null(context);
    }
}

// member_start(json): the first MEMBER_START characters of a text, as SQLite counts them; null for anything else, which
// a read takes for no member.
void memberStart(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) != SQLITE_TEXT)
        return sqlite3_result_null(context);
    const auto* const text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const int bytes = sqlite3_value_bytes(arguments[0]);
    int end = 0;
    for (qsizetype characters = 0; end < bytes; ++end) {
        if ((uchar(text[end]) & 0xC0) != 0x80 && characters++ == MEMBER_START)
            break;
    }
    sqlite3_result_text(context, text, end, SQLITE_TRANSIENT);
}

// SQLite's memory is the database's, which all requests share: its cache stays filled after the request that filled
// it, so none is charged with it.
const sqlite3_mem_methods SHARED_MEMORY = {
    .xMalloc = [](int size) -> void* {
        const Charging none(nullptr);
        return std::malloc(std::size_t(size));
    },
    .xFree =
        [](void* block) {
            const Charging none(nullptr);
            std::free(block);
        },
    .xRealloc = [](void* block, int size) -> void* {
        const Charging none(nullptr);
        return std::realloc(block, std::size_t(size));
    },
    .xSize = [](void* block) { return int(malloc_usable_size(block)); },
    .xRoundup = [](int size) { return (size + 7) & ~7; },
    .xInit = [](void*) { return SQLITE_OK; },
    .xShutdown = [](void*) {},
    .pAppData = nullptr,
};

}  // namespace

Database::Database(const QString& path) : _connection(nullptr, sqlite3_close) {
    // Before SQLite first starts; should it have started already, it keeps its own.
    [[maybe_unused]] static const int shared = sqlite3_config(SQLITE_CONFIG_MALLOC, &SHARED_MEMORY);
    sqlite3* connection = nullptr;
    const int status = sqlite3_open(qUtf8Printable(path), &connection);
    _connection.reset(connection);
    if (status != SQLITE_OK)
        throw Error("Cannot open " + path + ": " + sqlite3_errstr(status));
    sqlite3_create_function_v2(connection, "fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fold, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(connection, "stored_values", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               storedValues, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(connection, "stored_member", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               storedMember, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(connection, "member_start", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, memberStart,
                               nullptr, nullptr, nullptr);
    execute(SCHEMA);
    addMissingColumn("account", "folded_email", "TEXT");
    for (const auto& [name, type] : STATE_COLUMNS)
        addMissingColumn("state", name, type);
    execute(STATE_SIZES);
    for (const char* table : {"account", "device"}) {
        for (const auto& [name, type] : METADATA_COLUMNS)
            addMissingColumn(table, name, type);
    }
    execute(METADATA_SIZES);
    execute(ACCOUNT_BY_TOKEN);
    execute(FOLDED_EMAIL);
}

sqlite3_stmt* Database::prepared(const char* statement, std::initializer_list<Value> values) {
    // Each statement is compiled once, when it is first run.
    auto& cached = _statements[statement];
    if (!cached) {
        sqlite3_stmt* compiled = nullptr;
        check(sqlite3_prepare_v3(_connection.get(), statement, -1, SQLITE_PREPARE_PERSISTENT, &compiled, nullptr),
              SQLITE_OK);
        cached.reset(compiled);
    }
    for (int place = 0; const Value& value : values)
        check(bind(cached.get(), ++place, value), SQLITE_OK);
    return cached.get();
}

void Database::check(int status, int expected) const {
    if (status != expected)
        throw Error(sqlite3_errmsg(_connection.get()));
}

Value Database::run(const char* statement, std::initializer_list<Value> values) {
    sqlite3_stmt* const prepared = this->prepared(statement, values);
    const auto reset = qScopeGuard([prepared] {
        sqlite3_reset(prepared);
        sqlite3_clear_bindings(prepared);
    });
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

QByteArray Database::bytes(const char* statement, std::initializer_list<Value> values) {
    sqlite3_stmt* const prepared = this->prepared(statement, values);
    const auto reset = qScopeGuard([prepared] {
        sqlite3_reset(prepared);
        sqlite3_clear_bindings(prepared);
    });
    const int status = sqlite3_step(prepared);
    if (status != SQLITE_ROW) {
        check(status, SQLITE_DONE);
        return {};
    }
    const auto* const stored = static_cast<const char*>(sqlite3_column_blob(prepared, 0));
    return QByteArray(stored, sqlite3_column_bytes(prepared, 0));
}

Database::~Database() {
    commit();
}

void Database::Finalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::shared_ptr<const Database::Group> Database::change(const std::function<void()>& work) {
    if (!_open) {
        run("BEGIN IMMEDIATE");
        _open = std::make_shared<Group>();
        _opened = std::chrono::steady_clock::now();
    }
    run("SAVEPOINT change");
    try {
        work();
        run("RELEASE change");
    } catch (...) {
        // SQLite undoes the whole transaction by itself after some failures, and with it the group's other changes.
        if (sqlite3_get_autocommit(_connection.get()) ||
            sqlite3_exec(_connection.get(), "ROLLBACK TO change; RELEASE change", nullptr, nullptr, nullptr) !=
                SQLITE_OK) {
            const QString failure = sqlite3_errmsg(_connection.get());
            sqlite3_exec(_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            end(failure);
        }
        throw;
    }
    return _open;
}

qint64 Database::rowsChanged() const {
    return sqlite3_total_changes64(_connection.get());
}

std::optional<std::chrono::steady_clock::duration> Database::openGroupAge() const {
    if (!_open)
        return std::nullopt;
    return std::chrono::steady_clock::now() - _opened;
}

void Database::commit() {
    if (!_open)
        return;
    std::optional<QString> failure;
    try {
        run("COMMIT");
    } catch (const Error& error) {
        failure = error.message();
        sqlite3_exec(_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    end(std::move(failure));
}

void Database::end(std::optional<QString> failure) {
    {
        const std::scoped_lock lock(_ending);
        _open->ended = true;
        _open->failure = std::move(failure);
    }
    _open.reset();
    _ended.notify_all();
}

void Database::awaitCommit(const Group& group) const {
    std::unique_lock lock(_ending);
    _ended.wait(lock, [&] { return group.ended; });
    if (group.failure)
        throw Error("The changes were undone: " + *group.failure);
}

void Database::addMissingColumn(const char* table, const char* column, const char* type) {
    if (run("SELECT 1 FROM pragma_table_info(?) WHERE name = ?", {table, column}).size() == 0)
        execute(qPrintable(QString("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, type)));
}

void Database::execute(const char* script) {
    if (sqlite3_exec(_connection.get(), script, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Error(sqlite3_errmsg(_connection.get()));
}

}  // namespace tidewheel::gateway
