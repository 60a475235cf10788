#include "gateway/Database.h"
#include "core/core/Error.h"
#include "core/core/Json.h"
#include "core/net/Amf.h"
#include "gateway/Catalogue.h"
#include "gateway/Gateway.h"
#include "gateway/Heap.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <mutex>

namespace tidewheel {
namespace {

class GatewayDatabase : public testing::Test {
protected:
    void add(const QString& email) {
        database.run("INSERT INTO account (email, token, salt, iterations, digest) VALUES (?, ?, '', 0, '')",
                     {email, email});
    }

    QStringList emails() {
        QStringList emails;
        for (const Value& row : database.run("SELECT email FROM account ORDER BY id").items())
            emails.append(row["email"].toText());
        return emails;
    }

    const QTemporaryDir folder;
    gateway::Database database{folder.filePath("gateway.sqlite")};
};

TEST_F(GatewayDatabase, AFailedChangeIsUndoneAloneAndTheRestOfItsGroupIsCommittedAsOne) {
    const auto first = database.change([&] { add("a@example.org"); });
    EXPECT_THROW(database.change([&] {
        add("b@example.org");
        throw Error("refused");
    }),
                 Error);
    const auto last = database.change([&] { add("c@example.org"); });
    EXPECT_EQ(first, last);
    EXPECT_FALSE(first->ended);

    database.commit();
    EXPECT_NO_THROW(database.awaitCommit(*first));
    EXPECT_EQ(emails(), QStringList({"a@example.org", "c@example.org"}));
    // Another connection sees what is on the disk.
    EXPECT_EQ(gateway::Database(folder.filePath("gateway.sqlite")).run("SELECT * FROM account").size(), 2);
}

TEST_F(GatewayDatabase, AGroupWhoseCommitFailsIsUndoneWholeAndEachOfItsChangesFails) {
    const auto kept = database.change([&] { add("a@example.org"); });
    // A child of no account, which the commit refuses.
    const auto orphan = database.change([&] {
        database.run("PRAGMA defer_foreign_keys = ON");
        database.run("INSERT INTO profile (account_id, token, name) VALUES (9999, 'token', 'Léa')");
    });
    database.commit();
    EXPECT_THROW(database.awaitCommit(*kept), Error);
    EXPECT_THROW(database.awaitCommit(*orphan), Error);
    EXPECT_TRUE(emails().isEmpty());

    // The next change begins a group of its own.
    const auto next = database.change([&] { add("b@example.org"); });
    EXPECT_NE(next, kept);
    database.commit();
    EXPECT_NO_THROW(database.awaitCommit(*next));
    EXPECT_EQ(emails(), QStringList({"b@example.org"}));
}

// SQLite's cache stays filled after the request that filled it, so it is charged to none: a request that reads or
// writes much of the file holds only what it was given.
TEST_F(GatewayDatabase, WhatSQLiteKeepsIsChargedToNoRequest) {
    gateway::Budget budget(qint64(1) << 40, nullptr);
    gateway::Account account(budget);
    Value rows;
    {
        const gateway::Charging charging(&account);
        database.run("CREATE TABLE filler (bytes BLOB)");
        database.run(
            "WITH RECURSIVE row (number) AS (SELECT 1 UNION ALL SELECT number + 1 FROM row WHERE number < 4000) "
            "INSERT INTO filler SELECT randomblob(1000) FROM row");
        rows = database.first("SELECT count(*) AS rows FROM filler")["rows"];
    }
    EXPECT_EQ(rows, 4000);
    EXPECT_LT(account.held(), 64 << 10);
}

// Runs the statements on the file as another tool would, without the gateway's functions. Returns the first column of
// the last row, or the error.
QString plainly(const QString& path, const QString& statements) {
    sqlite3* connection = nullptr;
    sqlite3_open(qUtf8Printable(path), &connection);
    const auto close = qScopeGuard([connection] { sqlite3_close(connection); });
    QString last;
    const auto keep = [](void* last, int, char** columns, char**) {
        *static_cast<QString*>(last) = QString::fromUtf8(columns[0]);
        return 0;
    };
    char* failure = nullptr;
    if (sqlite3_exec(connection, qUtf8Printable(statements), keep, &last, &failure) != SQLITE_OK) {
        last = QString("failed: ") + failure;
        sqlite3_free(failure);
    }
    return last;
}

// What other tools do with a copy: check it, read every table, and add and change an account.
void expectOrdinary(const QString& path) {
    EXPECT_EQ(plainly(path, "PRAGMA integrity_check"), "ok");
    QString reads;
    for (const char* table : {"account", "device", "profile", "progression", "achievement", "state"})
        reads += QString("SELECT 'read' FROM %1 UNION ALL SELECT 'read';").arg(table);
    EXPECT_EQ(plainly(path, reads), "read");
    EXPECT_EQ(plainly(path, "INSERT INTO account (email, token, salt, iterations, digest) "
                            "VALUES ('Bob@Example.org', 'bob', '', 0, ''); "
                            "UPDATE account SET email = email; UPDATE account SET email = 'Carl@Example.org' "
                            "WHERE token = 'bob'; SELECT 'changed'"),
              "changed");
}

TEST_F(GatewayDatabase, AFileNeedsNoFunctionOfTheGatewayToBeCheckedOrChanged) {
    database.change([&] {
        database.run("INSERT INTO account (email, folded_email, token, salt, iterations, digest) "
                     "VALUES (?1, fold(?1), 'ann', '', 0, '')",
                     {"Ann@Example.org"});
    });
    database.commit();
    expectOrdinary(folder.filePath("gateway.sqlite"));

    // What other tools wrote is found by its address once the gateway opens the file again.
    gateway::Database reopened(folder.filePath("gateway.sqlite"));
    EXPECT_EQ(reopened.first("SELECT token FROM account WHERE folded_email = fold(?)", {"CARL@example.org"})["token"],
              "bob");
}

// A state's sizes and small members, and the first characters of those, are kept beside its record; a record that
// another tool changed in length, or a member that it changed, is measured again when the gateway opens the file, so
// that what the owner's states hold stays known.
TEST_F(GatewayDatabase, AStateThatAnotherToolChangedIsMeasuredAgainAtOpen) {
    const QString path = folder.filePath("changed.sqlite");
    const auto measured = [&] {
        return gateway::Database(path).first(
            "SELECT category, record_bytes, record_values, category_start, element_id_start FROM state");
    };
    {
        gateway::Database earlier(path);
        earlier.run("INSERT INTO account (email, token, salt, iterations, digest) VALUES ('ann', 'ann', '', 0, '')");
        earlier.run("INSERT INTO state (account_id, uid, record) VALUES (1, 's', '{\"category\":\"a\"}')");
    }
    EXPECT_EQ(measured(), Value::record({{"category", "\"a\""},
                                         {"record_bytes", 16},
                                         {"record_values", 2},
                                         {"category_start", "\"a\""},
                                         {"element_id_start", nullptr}}));
    EXPECT_EQ(plainly(path, "UPDATE state SET record = '{\"category\":\"bb\",\"data\":[1,2,3]}'; SELECT 'changed'"),
              "changed");
    EXPECT_EQ(measured(), Value::record({{"category", "\"bb\""},
                                         {"record_bytes", 32},
                                         {"record_values", 6},
                                         {"category_start", "\"bb\""},
                                         {"element_id_start", nullptr}}));
    // Characters of several bytes, counted as SQLite counts them.
    const QString category = '"' + QString(400, QChar(0xE9)) + '"';
    EXPECT_EQ(plainly(path, "UPDATE state SET category = '" + category + "'; SELECT 'changed'"), "changed");
    EXPECT_EQ(measured()["category_start"], category.first(gateway::MEMBER_START));
}

// Before it had a column of its own, the folded address was kept in an index on fold(email).
TEST_F(GatewayDatabase, AFileMadeWithTheFoldedAddressInAnIndexGainsTheColumnAndLosesTheIndex) {
    const QString path = folder.filePath("earlier.sqlite");
    {
        gateway::Database earlier(path);
        earlier.run("INSERT INTO account (email, token, salt, iterations, digest) VALUES "
                    "('Ann@Example.org', 'ann', '', 0, ''), ('Ännchen.Straße@example.org', 'anna', '', 0, '')");
    }
    sqlite3* connection = nullptr;
    sqlite3_open(qUtf8Printable(path), &connection);
    const auto lower = [](sqlite3_context* context, int, sqlite3_value** arguments) {
        sqlite3_result_text(context, reinterpret_cast<const char*>(sqlite3_value_text(arguments[0])), -1,
                            SQLITE_TRANSIENT);
    };
    sqlite3_create_function(connection, "fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, lower, nullptr,
                            nullptr);
    EXPECT_EQ(sqlite3_exec(connection,
                           "DROP INDEX account_by_folded_email; ALTER TABLE account DROP COLUMN folded_email; "
                           "CREATE INDEX account_folded_email ON account (fold(email))",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(connection);
    const QString refused = plainly(path, "PRAGMA integrity_check");
    EXPECT_TRUE(refused.startsWith("failed:") && refused.contains("fold")) << refused.toStdString();

    gateway::Database reopened(path);
    QString plan;
    for (const Value& step :
         reopened.run("EXPLAIN QUERY PLAN SELECT * FROM account WHERE folded_email = fold(?)", {""}).items())
        plan += step["detail"].toText();
    EXPECT_TRUE(plan.contains("USING INDEX account_by_folded_email")) << plan.toStdString();
    for (const char* spelling : {"ann@example.ORG", "ÄNNCHEN.STRASSE@EXAMPLE.ORG"}) {
        EXPECT_TRUE(reopened.first("SELECT * FROM account WHERE folded_email = fold(?)", {spelling}).isRecord())
            << spelling;
    }
    expectOrdinary(path);
}

// What an earlier version, which kept no sizes of the metadata, or another tool wrote is measured when the file is
// opened, and the sizes are read without reading through the metadata itself.
TEST_F(GatewayDatabase, TheSizesOfMetadataWrittenWithoutThemAreMeasuredWhenTheFileIsOpened) {
    const QString path = folder.filePath("earlier.sqlite");
    {
        gateway::Database earlier(path);
        earlier.run("INSERT INTO account (email, token, salt, iterations, digest, metadata) VALUES "
                    "('ann@example.org', 'ann', '', 0, '', '{\"a\": [1, 2]}')");
        earlier.run("INSERT INTO device (identifier, token) VALUES ('tablet', 'tablet')");
    }
    sqlite3* connection = nullptr;
    sqlite3_open(qUtf8Printable(path), &connection);
    EXPECT_EQ(sqlite3_exec(connection,
                           "DROP INDEX account_metadata_size; ALTER TABLE account DROP COLUMN metadata_bytes; "
                           "ALTER TABLE account DROP COLUMN metadata_values; "
                           "UPDATE device SET metadata = '{\"b\":\"xyz\"}'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(connection);
    sqlite3_close(connection);

    gateway::Database reopened(path);
    const struct {
        const char* table;
        qint64 bytes;
        qint64 values;
    } cases[] = {{"account", 13, 4}, {"device", 11, 2}};
    for (const auto& [table, bytes, values] : cases) {
        SCOPED_TRACE(table);
        const QString query = QString("SELECT metadata_bytes, metadata_values FROM %1 INDEXED BY %1_metadata_size "
                                      "WHERE id = 1")
                                  .arg(table);
        const Value sizes = reopened.first(qPrintable(query));
        EXPECT_EQ(sizes["metadata_bytes"], bytes);
        EXPECT_EQ(sizes["metadata_values"], values);
        QString plan;
        for (const Value& step : reopened.run(qPrintable("EXPLAIN QUERY PLAN " + query)).items())
            plan += step["detail"].toText();
        EXPECT_TRUE(plan.contains("COVERING INDEX")) << plan.toStdString();
    }
    expectOrdinary(path);
}

// Each statement that every connection opened meanwhile runs, with the pages that it read, cached or not: SQLite is
// told to trace each connection as it opens.
class PagesRead {
public:
    struct Statement {
        QString text;
        // Whether it changed nothing, and the names of what it answers.
        bool reads;
        QStringList columns;
        int pages;
    };

    PagesRead() {
        watching = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&PagesRead::traced));
    }

    ~PagesRead() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&PagesRead::traced));
        watching = nullptr;
    }

    std::vector<Statement> statements() {
        const std::lock_guard lock(_mutex);
        return _statements;
    }

    void clear() {
        const std::lock_guard lock(_mutex);
        _statements.clear();
    }

private:
    static int traced(sqlite3* connection, char**, const sqlite3_api_routines*) {
        sqlite3_trace_v2(connection, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &PagesRead::seen, nullptr);
        return SQLITE_OK;
    }

    static int pagesSinceLast(sqlite3* connection) {
        int pages = 0;
        for (const int kind : {SQLITE_DBSTATUS_CACHE_HIT, SQLITE_DBSTATUS_CACHE_MISS}) {
            int now = 0;
            int highest = 0;
            sqlite3_db_status(connection, kind, &now, &highest, 1);
            pages += now;
        }
        return pages;
    }

    static int seen(unsigned kind, void*, void* subject, void*) {
        const auto statement = static_cast<sqlite3_stmt*>(subject);
        sqlite3* connection = sqlite3_db_handle(statement);
        if (kind == SQLITE_TRACE_STMT) {
            pagesSinceLast(connection);
            return 0;
        }
        Statement done{sqlite3_sql(statement), sqlite3_stmt_readonly(statement) != 0, {}, pagesSinceLast(connection)};
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            done.columns.append(sqlite3_column_name(statement, column));
        const std::lock_guard lock(watching->_mutex);
        watching->_statements.push_back(std::move(done));
        return 0;
    }

    static inline PagesRead* watching = nullptr;
    std::mutex _mutex;
    std::vector<Statement> _statements;
};

// The sizes of a state and of an account's data come after their long texts, which SQLite would read through page by
// page to reach them: they are read from the indexes that hold them, and only what answers the text reads its pages.
TEST_F(GatewayDatabase, SizesKeptBesideALongTextAreReadWithoutReadingThroughIt) {
    PagesRead read;
    gateway::Gateway gateway(folder.filePath("sizes.sqlite"));
    const auto call = [&](const QString& path, const Value& parameters) {
        parameters.set("application_key", gateway::Catalogue().applicationKey());
        const Value answer = parseJson(gateway.post(path, toJson(parameters)).body);
        EXPECT_TRUE(answer["execution"]["data"].isRecord()) << toJson(answer).left(300).toStdString();
        return answer["execution"]["data"];
    };
    const Value token = call(
        "/account/create", Value::record({{"email", "ann@example.org"}, {"password", "open sesame"}}))["access_token"];
    const QString letters(1 << 20, 'x');
    const auto state = [&](const QString& data) {
        const Value definition = Value::record({{"uid", "d"}, {"data", data}});
        return Value::record({{"access_token", token},
                              {"uid", "drawing"},
                              {"category", "c"},
                              {"definitions", Value::list({definition})}});
    };
    call("/account/saveData",
         Value::record({{"access_token", token}, {"metadata", Value::record({{"text", letters}})}}));
    call("/ugc/saveState", state(letters));

    read.clear();
    call("/ugc/saveState", state(letters + "y"));
    call("/account/saveData", Value::record({{"access_token", token}, {"metadata", Value::record({{"more", 1}})}}));
    call("/account/retrieveData", Value::record({{"access_token", token}}));
    bool sizesRead = false;
    for (const auto& [text, reads, columns, pages] : read.statements()) {
        const bool sizes =
            std::any_of(columns.begin(), columns.end(), [](const QString& column) { return column.endsWith("bytes"); });
        if (reads && sizes) {
            sizesRead = true;
            EXPECT_LT(pages, 16) << text.toStdString();
        }
    }
    EXPECT_TRUE(sizesRead);
}

// Every call with an account's or a device's token looks it up, and those with an address look the account up by it:
// none of them reads through the metadata kept before the columns it answers. Only what answers the metadata reads it.
TEST_F(GatewayDatabase, LookupsOfAnAccountOrADeviceDoNotReadThroughItsMetadata) {
    PagesRead read;
    gateway::Gateway gateway(folder.filePath("lookups.sqlite"));
    const auto call = [&](const QString& path, const Value& parameters) {
        parameters.set("application_key", gateway::Catalogue().applicationKey());
        return parseJson(gateway.post(path, toJson(parameters)).body)["execution"]["data"];
    };
    const Value address = Value::record({{"email", "ann@example.org"}, {"password", "open sesame"}});
    const Value token = call("/account/create", address)["access_token"];
    const Value device =
        call("/device/register", Value::record({{"device_key", "tablet"}}))["registration"]["device_transformed_key"];
    const Value metadata = Value::record({{"text", QString(1 << 20, 'x')}});
    ASSERT_TRUE(call("/account/saveData", Value::record({{"access_token", token}, {"metadata", metadata}})).isRecord());
    ASSERT_TRUE(call("/device/saveData", Value::record({{"device_key", device}, {"metadata", metadata}})).isRecord());

    read.clear();
    const Value info = call("/account/getInfo", Value::record({{"access_token", token}}));
    EXPECT_TRUE(info["account"]["last_login"].isText()) << toJson(info).toStdString();
    EXPECT_TRUE(call("/profile/getAll", Value::record({{"access_token", token}}))["profiles"].isList());
    EXPECT_TRUE(call("/account/retrieveData", Value::record({{"access_token", token}}))["metadata"].isRecord());
    EXPECT_TRUE(call("/device/retrieveData", Value::record({{"device_key", device}}))["metadata"].isRecord());
    // Signing in from the device ties it to the account, which the device then finds.
    const auto remote = [&](const QString& operation, const Value& parameters) {
        parameters.set("application_key", gateway::Catalogue().applicationKey());
        const QByteArray packet =
            Amf::encodePacket({{{"device_key", device}}, {{operation, "/1", Value::list({parameters})}}});
        return Amf::decodePacket(gateway.post("/amf/", packet).body).messages.at(0).value["execution"]["data"];
    };
    const Value signedIn = remote("account.authenticate", address);
    const Value found = remote("account.retrieve", Value::record());
    EXPECT_EQ(found["access_token"], token);
    EXPECT_TRUE(found["account"]["last_login"].isText()) << toJson(found).toStdString();
    EXPECT_EQ(found["account"]["last_login"], signedIn["account"]["last_login"]);
    EXPECT_TRUE(call("/account/resetPassword", address).isRecord());
    EXPECT_TRUE(call("/account/create", address).isAbsent());
    int lookups = 0;
    for (const auto& [text, reads, columns, pages] : read.statements()) {
        if (!reads || columns.contains("metadata"))
            continue;
        ++lookups;
        EXPECT_LT(pages, 16) << text.toStdString();
    }
    EXPECT_GE(lookups, 8);
}

}  // namespace
}  // namespace tidewheel
