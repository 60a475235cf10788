/*
 * Takes a household through registration, a spell offline and a full disk with verbose logging,
 * then searches the collected logs for tokens, configured keys and the parent's password. The
 * tokens are read from the gateway's database after the play, because the play creates them. The
 * files on both sides are searched for the password alone.
 */
#include "core/io/Files.h"
#include "endurance/EnduranceTest.h"
#include "endurance/Family.h"
#include "gateway/Database.h"

#include <QRegularExpression>

namespace tidewheel {
namespace {

class Secrets : public EnduranceTest {
protected:
    QStringList tokens() {
        gateway::Database database(home.gateway().dataFolder() + "/gateway.sqlite");
        const Value rows =
            database.run("SELECT token FROM account UNION SELECT token FROM device UNION SELECT token FROM profile");
        QStringList found;
        for (const Value& row : rows.items())
            found << row["token"].toText();
        return found;
    }

    static QStringList configuredKeys() {
        static const QRegularExpression KEY("<(?:key|appSignature|adXClientId)>([^<]+)");
        const QString configuration = Files::read(Files::applicationPath("locale/context-config.xml")).value();
        QStringList found;
        for (const auto& key : KEY.globalMatch(configuration))
            found << key.captured(1);
        return found;
    }

    Household home{Household::GatewayLog::Kept};
};

TEST_F(Secrets, AreInNoLogAndThePasswordInNoFile) {
    const QString roam = QString(" roam=%1").arg(setting("TIDEWHEEL_MINUTES", 2));
    QString log = home.live("--verbose enter=2 play=1 leave sign-up enter=1 play=3 leave" + roam);
    home.isOnline = false;
    log += home.live("--verbose enter=3 play=1" + roam);
    home.isOnline = true;
    log += home.live("--verbose settle fill-disk" + roam);
    // Without debug lines the search below would pass while proving little.
    ASSERT_TRUE(log.contains(": DEBUG: "));
    // The gateway logs to a file of its own.
    log += home.gatewayLog();

    const QStringList secrets = tokens() + configuredKeys() + QStringList{PARENT_PASSWORD};
    // The password is one entry, so tokens and keys must bring at least six; an empty query or a
    // renamed element shows up here.
    ASSERT_GE(secrets.size(), 7);
    // An empty secret would match each line, so it fails the test too.
    for (const QString& secret : secrets)
        EXPECT_THAT(log.split('\n').filter(secret), testing::IsEmpty());

    const QStringList files = filesIn(home.dataFolder()) + filesIn(home.gateway().dataFolder());
    ASSERT_GE(files.size(), 3);
    for (const QString& file : files)
        EXPECT_FALSE(Files::read(file).value().contains(PARENT_PASSWORD)) << qUtf8Printable(file);
}

}  // namespace
}  // namespace tidewheel
