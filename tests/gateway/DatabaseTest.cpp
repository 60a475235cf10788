#include "gateway/Database.h"
#include "core/core/Error.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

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

TEST_F(GatewayDatabase, AnAddressIsFoundByItsIndexAlsoInAFileMadeWithoutIt) {
    add("Ann@Example.org");
    database.run("DROP INDEX account_folded_email");
    const auto lookup = [](gateway::Database& opened) {
        QString plan;
        for (const Value& step :
             opened.run("EXPLAIN QUERY PLAN SELECT * FROM account WHERE fold(email) = fold(?)", {""}).items())
            plan += step["detail"].toText();
        return plan;
    };
    EXPECT_FALSE(lookup(database).contains("account_folded_email"));

    gateway::Database reopened(folder.filePath("gateway.sqlite"));
    EXPECT_TRUE(lookup(reopened).contains("USING INDEX account_folded_email")) << lookup(reopened).toStdString();
    EXPECT_EQ(reopened.first("SELECT email FROM account WHERE fold(email) = fold(?)", {"ann@example.ORG"})["email"],
              "Ann@Example.org");
}

}  // namespace
}  // namespace tidewheel
