#include "gateway/Gateway.h"
#include "core/core/Json.h"
#include "core/io/Files.h"
#include "core/io/LocalStore.h"
#include "core/net/Amf.h"
#include "core/net/RemotingConnection.h"
#include "core/net/UrlLoader.h"
#include "core/system/Cores.h"
#include "gateway/Catalogue.h"
#include "gateway/Connection.h"
#include "gateway/Database.h"
#include "gateway/HttpServer.h"
#include "gateway/Operation.h"
#include "gateway/Resident.h"
#include "support/core/LocalGateway.h"
#include "support/core/RuntimeTest.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTcpSocket>
#include <QUrl>
#include <QtEndian>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <limits>
#include <malloc.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace tidewheel {
namespace {

using Parameters = std::initializer_list<Value::Member>;

class GatewayServer : public RuntimeTest {
protected:
    Value data(const QString& operation, Parameters parameters) {
        const Value execution = server.call(operation, Value::record(parameters));
        EXPECT_TRUE(execution["data"].isRecord() && !execution.has("error")) << testing::PrintToString(execution);
        return execution["data"];
    }

    Value refusal(const QString& operation, Parameters parameters) {
        return server.call(operation, Value::record(parameters))["error"]["type"];
    }

    Value remote(const QString& operation, const Value& deviceKey, Parameters parameters) {
        return remote(operation, deviceKey, Value::record(parameters));
    }

    Value remote(const QString& operation, const Value& deviceKey, const Value& parameters) {
        const auto connection = make<RemotingConnection>(server.address() + "/amf/");
        const Value sent = parameters.shallowCopy();
        sent.set("application_key", LocalGateway::applicationKey());
        Value answer;
        connection->setHeader({"device_key", deviceKey});
        connection->call(operation, sent, {.onResult = [&](const Value& result) { answer = result; }});
        EXPECT_TRUE(until([&] { return !answer.isAbsent(); }));
        return answer["execution"]["data"];
    }

    int statusOf(const UrlRequest& request) {
        const auto loader = make<UrlLoader>();
        loader->load(request);
        EXPECT_TRUE(until([&] { return !loader->isLoading(); }));
        return loader->status();
    }

    // That the gateway told the client to come back later, while it answers others.
    void expectToComeBack(const QByteArray& answer, const Value& account) {
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 503")) << answer.left(100).toStdString();
        EXPECT_TRUE(answer.contains("Retry-After: "));
        const qsizetype length = answer.indexOf("Content-Length: ") + 16;
        const qsizetype body = answer.indexOf("\r\n\r\n") + 4;
        EXPECT_EQ(answer.mid(length, answer.indexOf('\r', length) - length).toInt(), answer.size() - body);
        EXPECT_TRUE(data("account.getInfo", {{"access_token", account}})["account"]["email"].isText());
    }

    Value newAccount(const QString& email) {
        return data("account.create", {{"email", email}, {"password", "open sesame"}})["access_token"];
    }

    // Starts the gateway again at a budget of so many MiB, or at its default for none.
    void restartAtBudget(std::optional<int> mebibytes) {
        server.stop();
        server.setOptions(mebibytes ? QStringList{"--memory-limit", QString::number(*mebibytes)} : QStringList{});
        server.start();
    }

    // The same, and makes an account there: its token.
    Value restartWithBudget(int mebibytes) {
        restartAtBudget(mebibytes);
        return newAccount("ann@example.org");
    }

    Value newChild(const Value& account, int age = 4) {
        const QString birthday =
            QDateTime::currentDateTime().addYears(-age).addDays(-30).toString("yyyy-MM-dd 00:00:00");
        return data("profile.create",
                    {{"access_token", account}, {"name", "Léa'); --"}, {"birthday", birthday}})["profile"];
    }

    Value attempt(const Value& child, const Value& hash, bool won, const QString& date = "2025-01-01 10:00:00") {
        return Value::record({{"access_token", child["access_token"]},
                              {"hash", hash},
                              {"date", date},
                              {"time_played", 5},
                              {"succeeded", won},
                              {"completed", won}});
    }

    Value sync(const Value& child, std::initializer_list<Value> attempts) {
        return data("progression.sync",
                    {{"access_token", child["access_token"]}, {"progressions", Value::list(attempts)}})["progressions"];
    }

    LocalGateway server;
    gateway::Catalogue catalogue;
    Value round =
        catalogue.answer("element.getDefinition")["progressions"].at(0)["element_progression_definition"].at(0);
};

TEST_F(GatewayServer, TokensOutliveAPasswordChangeAndAKillAndNoPasswordIsStored) {
    const Value token = newAccount("ann@example.org");
    data("account.changePassword", {{"access_token", token}, {"password", "second secret"}});
    server.stop();
    server.start();

    EXPECT_EQ(
        data("account.authenticate", {{"email", "Ann@example.org"}, {"password", "second secret"}})["access_token"],
        token);
    EXPECT_EQ(refusal("account.authenticate", {{"email", "ann@example.org"}, {"password", "open sesame"}}),
              "AccountNotFoundException");
    for (const QFileInfo& file : QDir(server.dataFolder()).entryInfoList(QDir::Files))
        EXPECT_FALSE(Files::read(file.filePath())->contains("second secret"));
}

TEST_F(GatewayServer, ACallWhoseChangesAreUndoneAtTheCommitIsAnsweredAsFailed) {
    server.stop();
    {
        // Each new account leaves a row that names no account, which only the commit checks.
        gateway::Database spoiled(server.dataFolder() + "/gateway.sqlite");
        spoiled.run("CREATE TABLE orphan (account_id INTEGER REFERENCES account DEFERRABLE INITIALLY DEFERRED)");
        spoiled.run("CREATE TRIGGER spoil AFTER INSERT ON account BEGIN INSERT INTO orphan VALUES (-1); END");
    }
    server.start();

    const Value answer =
        server.call("account.create", Value::record({{"email", "ann@example.org"}, {"password", "open sesame"}}));
    EXPECT_EQ(answer["error"]["type"], "ServerException") << testing::PrintToString(answer);
    EXPECT_EQ(refusal("account.authenticate", {{"email", "ann@example.org"}, {"password", "open sesame"}}),
              "AccountNotFoundException");
}

TEST_F(GatewayServer, APasswordStoredByAnEarlierVersionStillSignsIn) {
    newAccount("ann@example.org");
    server.stop();
    gateway::Database(server.dataFolder() + "/gateway.sqlite")
        .run("UPDATE account SET salt = ?, iterations = ?, digest = ?",
             {"5f0c2e9a41d7b3866ac01e2f9d4b7a13", 100'000,
              "3072fa6ef541a1862800ed54f049ae696ea4029a60b331ac48fc771d7466a814"});
    server.start();

    EXPECT_TRUE(data("account.authenticate", {{"email", "ann@example.org"}, {"password", "open sesame"}}).isRecord());
    EXPECT_EQ(refusal("account.authenticate", {{"email", "ann@example.org"}, {"password", "open sesame!"}}),
              "AccountNotFoundException");
}

TEST_F(GatewayServer, EndsCleanlyOnTheSignalsOfALogoutOrACtrlC) {
    // Only a connection that is closed gives the journal back to the database file.
    const QString journal = server.dataFolder() + "/gateway.sqlite-wal";
    for (const int signal : {SIGTERM, SIGINT}) {
        server.start();
        const Value token = newAccount(QString("ann%1@example.org").arg(signal));
        ASSERT_TRUE(QFile::exists(journal));
        EXPECT_EQ(server.stopWith(signal), 0);
        EXPECT_FALSE(QFile::exists(journal));
        server.start();
        EXPECT_EQ(data("account.authenticate", {{"email", QString("ann%1@example.org").arg(signal)},
                                                {"password", "open sesame"}})["access_token"],
                  token);
    }
}

TEST_F(GatewayServer, RefusalsHaveTheTypesThatTheClientKnowsAndChangeNothing) {
    const Value account = newAccount("ann@example.org");
    for (int count = 0; count < 4; ++count)
        EXPECT_EQ(newChild(account)["id"], count + 1);

    EXPECT_EQ(refusal("profile.create", {{"access_token", account}, {"name", "Fifth"}}), "MaxProfileLimitException");
    EXPECT_EQ(refusal("account.create", {{"email", "ann@example.org"}, {"password", "another"}}),
              "AccountAlreadyExistException");
    EXPECT_EQ(refusal("account.create", {{"email", "bob@example.org"}, {"password", "short"}}),
              "InvalidPasswordException");
    EXPECT_EQ(refusal("account.resetPassword", {{"email", "bob@example.org"}}), "AccountNotFoundException");
    EXPECT_EQ(refusal("account.create", {{"email", 5}}), "InvalidRequestException");
    EXPECT_EQ(refusal("progression.get", {{"access_token", "kid_anony-pupils-marker"}}),
              "InvalidTokenCredentialException");
    EXPECT_EQ(refusal("progression.get", {{"access_token", account}}), "AccessDeniedException");
    EXPECT_EQ(refusal("market.get", {{"application_key", "other"}}), "InvalidApplicationKeyException");
    EXPECT_EQ(refusal("account.dance", {}), "UnknownOperationException");
}

TEST_F(GatewayServer, APasswordThatIsNotUnicodeIsRefusedAndPassesForNoOther) {
    const QString lone = "abcdef" + QString(QChar(0xd800));
    EXPECT_EQ(refusal("account.create", {{"email", "ann@example.org"}, {"password", lone}}),
              "InvalidPasswordException");
    const Value token = newAccount("bob@example.org");
    EXPECT_EQ(refusal("account.changePassword", {{"access_token", token}, {"password", lone}}),
              "InvalidPasswordException");

    // A lone surrogate would be written in UTF-8 as the "?" of this one.
    data("account.changePassword", {{"access_token", token}, {"password", "abcdef?"}});
    EXPECT_EQ(refusal("account.authenticate",
                      {{"email", "bob@example.org"}, {"password", "abcdef" + QString(QChar(0xdfff))}}),
              "AccountNotFoundException");
    EXPECT_TRUE(data("account.authenticate", {{"email", "bob@example.org"}, {"password", "abcdef?"}}).isRecord());

    // Whether the address has an account or not, what is no text at all is answered as a wrong password is.
    const Value wrong = server.call(
        "account.authenticate", Value::record({{"email", "bob@example.org"}, {"password", "wrong secret"}}))["error"];
    for (const char* email : {"bob@example.org", "nobody@example.org"}) {
        for (const Value& password : {Value(5), Value(nullptr), Value(), Value::list({"abcdef?"})}) {
            EXPECT_EQ(
                server.call("account.authenticate", Value::record({{"email", email}, {"password", password}}))["error"],
                wrong)
                << email << ' ' << testing::PrintToString(password);
        }
    }
}

TEST_F(GatewayServer, OneAccountCannotReachAnothersChildren) {
    const Value owner = newAccount("ann@example.org");
    const Value child = newChild(owner);
    const Value stranger = newAccount("eve@example.org");
    for (const char* operation :
         {"profile.authenticate", "profile.get", "profile.edit", "profile.delete", "avatar.save",
          "progression.getForProfile", "progression.getCrossProgressionForProfile",
          "progression.getElementProgressionForProfile"}) {
        EXPECT_EQ(
            refusal(operation,
                    {{"access_token", stranger}, {"profile_id", child["id"]}, {"name", "x"}, {"reference_key", "x"}}),
            "ProfileNotFoundException")
            << operation;
    }
    EXPECT_EQ(data("profile.getAll", {{"access_token", stranger}})["profiles"], Value::list());
    EXPECT_EQ(data("profile.getAll", {{"access_token", owner}})["profiles"], Value::list({child}));
}

TEST_F(GatewayServer, ACallWhoseAnswerIsLostIsAppliedOnceAndReportedAsFailed) {
    GatewayRelay relay(server.address());
    relay.fate = [](const HttpExchange&) { return GatewayRelay::Fate::Unanswered; };
    const auto connection = make<RemotingConnection>(relay.address() + "/amf/");
    const EventRecorder reports(connection, {NetStatusEvent::NET_STATUS});
    const Value signUp = Value::record({{"application_key", LocalGateway::applicationKey()},
                                        {"email", "ann@example.org"},
                                        {"password", "open sesame"}});
    connection->call("account.create", signUp, {.onResult = [](const Value&) { ADD_FAILURE() << "answered"; }});
    ASSERT_TRUE(until([&] { return reports.count() == 1; }));
    settle();

    EXPECT_EQ(reports.last<NetStatusEvent>().info()["code"], RemotingConnection::CALL_FAILED);
    EXPECT_EQ(relay.operations(), QStringList{"account.create"});
    EXPECT_TRUE(data("account.authenticate", {{"email", "ann@example.org"}, {"password", "open sesame"}}).isRecord());
}

Value nested(int depth) {
    return depth == 0 ? Value(1) : Value::list({nested(depth - 1)});
}

TEST_F(GatewayServer, WhatCannotBeSentBackIsNotSaved) {
    const Value account = newAccount("ann@example.org");
    const Value token = newChild(account)["access_token"];
    const Value device = data("device.register", {{"device_key", "tablet"}})["registration"]["device_transformed_key"];
    const auto asMetadata = [](const Value& value) { return Value::record({{"deep", value}}); };
    const auto asDefinitions = [](const Value& value) {
        return Value::list({Value::record({{"uid", "d"}, {"data", value}})});
    };
    const auto metadata = [](const Value& data) { return data["metadata"]["deep"]; };
    const auto definition = [](const Value& data) { return data["states"].at(0)["definitions"].at(0)["data"]; };
    const Value ofAccount = Value::record({{"access_token", account}});
    const Value ofChild = Value::record({{"access_token", token}});
    const Value ofDevice = Value::record({{"device_key", device}});
    const struct {
        const char* operation;
        std::function<Value(const Value&)> saving;
        const char* reading;
        Value reader;
        std::function<Value(const Value&)> found;
    } cases[] = {
        {"account.saveData",
         [&](const Value& value) {
             return Value::record({{"access_token", account}, {"metadata", asMetadata(value)}});
         },
         "account.retrieveData", ofAccount, metadata},
        {"device.saveData",
         [&](const Value& value) {
             return Value::record({{"device_key", device}, {"metadata", asMetadata(value)}});
         },
         "device.retrieveData", ofDevice, metadata},
        {"ugc.saveState",
         [&](const Value& value) {
             return Value::record({{"access_token", token}, {"uid", "s"}, {"definitions", asDefinitions(value)}});
         },
         "ugc.get", ofChild, definition},
        {"ugc.sync",
         [&](const Value& value) {
             const Value state = Value::record({{"uid", "s"}, {"definitions", asDefinitions(value)}});
             return Value::record({{"access_token", token}, {"states", Value::list({state})}});
         },
         "ugc.get", ofChild, definition},
        {"ugc.saveStateDefinition",
         [&](const Value& value) {
             return Value::record({{"access_token", token}, {"uid", "d"}, {"data", value}});
         },
         "ugc.get", ofChild, definition},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.operation);
        const auto refusal = [&](int depth) {
            return server.call(step.operation, step.saving(nested(depth)))["error"];
        };
        EXPECT_EQ(refusal(300)["type"], "InvalidRequestException");
        int deepest = int(Amf::DEEPEST);
        while (deepest > 0 && refusal(deepest).isRecord())
            --deepest;
        EXPECT_GT(deepest, 100);
        EXPECT_EQ(step.found(remote(step.reading, nullptr, step.reader)), nested(deepest));
    }
}

TEST_F(GatewayServer, AnAnswerThatCannotBeSentFailsAloneInItsPacket) {
    const Value account = newAccount("ann@example.org");
    server.stop();
    gateway::Database(server.dataFolder() + "/gateway.sqlite")
        .run("UPDATE account SET metadata = ?", {QString::fromUtf8(toJson(Value::record({{"deep", nested(300)}})))});
    server.start();

    const auto connection = make<RemotingConnection>(server.address() + "/amf/");
    const Value sent = Value::record({{"application_key", LocalGateway::applicationKey()}, {"access_token", account}});
    Value fault;
    Value info;
    connection->call("account.retrieveData", sent, {.onFault = [&](const Value& failure) { fault = failure; }});
    connection->call("account.getInfo", sent, {.onResult = [&](const Value& answer) { info = answer; }});
    ASSERT_TRUE(until([&] { return !fault.isAbsent() && !info.isAbsent(); }));
    EXPECT_EQ(fault["type"], "ServerException");
    EXPECT_EQ(info["execution"]["data"]["account"]["email"], "ann@example.org");
}

TEST_F(GatewayServer, AnAddressIsTheSameInAnyCase) {
    const Value token = newAccount("Ännchen.Straße@example.org");
    for (const char* spelling : {"ännchen.strasse@example.org", "ÄNNCHEN.STRASSE@EXAMPLE.ORG"}) {
        EXPECT_EQ(refusal("account.create", {{"email", spelling}, {"password", "another one"}}),
                  "AccountAlreadyExistException")
            << spelling;
        EXPECT_EQ(data("account.authenticate", {{"email", spelling}, {"password", "open sesame"}})["access_token"],
                  token)
            << spelling;
    }
}

TEST_F(GatewayServer, ADeviceRemembersItsAccountUntilLogout) {
    const auto registered = [&] {
        return data("device.register", {{"device_key", "tablet"}})["registration"]["device_transformed_key"];
    };
    const Value key = registered();
    const Value token =
        remote("account.create", key, {{"email", "ann@example.org"}, {"password", "open sesame"}})["access_token"];
    EXPECT_EQ(remote("account.retrieve", registered(), {})["access_token"], token);
    EXPECT_EQ(remote("account.retrieve", nullptr, {}), Value::record());
    remote("account.logout", key, {{"access_token", token}});
    EXPECT_EQ(remote("account.retrieve", key, {}), Value::record());
}

TEST_F(GatewayServer, ASyncAppliesItsAttemptsInOrderOrNotAtAll) {
    const Value child = newChild(newAccount("ann@example.org"));
    EXPECT_FALSE(
        sync(child, {attempt(child, round["hash"], false), attempt(child, "unknown", true)}).at(0).has("completed_at"));

    const Value spoiled = Value::list({attempt(child, round["hash"], true), Value::record()});
    EXPECT_EQ(refusal("progression.sync", {{"access_token", child["access_token"]}, {"progressions", spoiled}}),
              "AccessDeniedException");

    sync(child, {attempt(child, round["hash"], true, "2025-01-02 10:00:00"),
                 attempt(child, round["hash"], false, "2025-01-03 10:00:00")});
    server.stop();
    server.start();
    const Value records = data("progression.get", {{"access_token", child["access_token"]}})["progressions"];
    ASSERT_EQ(records.size(), 1);
    for (const auto& [field, expected] : Parameters{{"nb_attempt", 3},
                                                    {"nb_success", 1},
                                                    {"time_played", 15},
                                                    {"succeeded", false},
                                                    {"completed_at", "2025-01-02 10:00:00"},
                                                    {"_element_progression", round}})
        EXPECT_EQ(records.at(0)[field], expected) << qPrintable(field);
}

TEST_F(GatewayServer, AgeGroupsAndSummariesComeFromTheStoredChildren) {
    const Value account = newAccount("ann@example.org");
    const Value child = newChild(account, 4);
    const Value peer = newChild(account, 4);
    const Value elder = newChild(account, 6);
    sync(child, {attempt(child, round["hash"], true)});
    sync(peer, {attempt(peer, round["hash"], false)});
    sync(elder, {attempt(elder, round["hash"], true)});

    const Parameters about{{"access_token", account}, {"profile_id", child["id"]}, {"element_id", Value::list({"16"})}};
    EXPECT_EQ(
        data("progression.getCrossProgressionForProfile", about)["cross_profile_progressions"],
        Value::list({Value::record({{"element_id", 16}, {"grade_id", 1}, {"nb_attempts", 2}, {"nb_success", 1}})}));
    const Value summaries = data("progression.getElementProgressionForProfile", about)["profile_progressions"];
    EXPECT_EQ(summaries.at(0)["nb_completed"], 1);
    EXPECT_EQ(summaries.at(1)["nb_completed"], 0);
}

TEST_F(GatewayServer, RecommendsTheGamesNotPlayedFirstThenTheLeastComplete) {
    const Value child = newChild(newAccount("ann@example.org"));
    const Value games = catalogue.answer("element.getDefinition")["progressions"];
    const auto roundOf = [&](int game, int number) {
        return games.at(game)["element_progression_definition"].at(number)["hash"];
    };
    sync(child, {attempt(child, roundOf(0, 0), true), attempt(child, roundOf(0, 1), true),
                 attempt(child, roundOf(1, 0), true), attempt(child, roundOf(2, 0), false)});

    QList<int> order;
    for (const Value& game :
         data("recommendation.profile", {{"access_token", child["access_token"]}})["recommendations"].items())
        order << game["element_id"].toInt();
    EXPECT_EQ(order, (QList<int>{21, 22, 23, 24, 25, 18, 17, 16}));
}

TEST_F(GatewayServer, ARewardIsKeptOnceAndNeverShrinks) {
    const Value token = newChild(newAccount("ann@example.org"))["access_token"];
    const Value hash = catalogue.answer("achievement.getDefinition")["achievements"].at(0)["hash"];
    for (const int progress : {100, 100, 40})
        data("achievement.save", {{"access_token", token}, {"hash", hash}, {"progress", progress}});
    data("achievement.save", {{"access_token", token}, {"hash", "unknown"}, {"progress", 100}});
    const Value rewards = data("achievement.get", {{"access_token", token}})["achievements"];
    ASSERT_EQ(rewards.size(), 1);
    EXPECT_EQ(rewards.at(0)["progress"], 100);
    EXPECT_EQ(rewards.at(0)["element_achievement"]["hash"], hash);
}

TEST_F(GatewayServer, SavedWorkBelongsToItsChild) {
    const Value account = newAccount("ann@example.org");
    const Value token = newChild(account)["access_token"];
    const Parameters state{{"access_token", token},
                           {"uid", "s"},
                           {"definitions", Value::list({Value::record({{"uid", "d"}, {"data", 1}})})}};
    EXPECT_EQ(data("ugc.saveState", state)["state"]["hash"], data("ugc.saveState", state)["state"]["hash"]);
    data("ugc.saveStateDefinition", {{"access_token", token}, {"uid", "d"}, {"data", 2}});
    data("ugc.removeState", {{"access_token", account}, {"uid", "s"}});

    const Value states = data("ugc.get", {{"access_token", token}})["states"];
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(states.at(0)["definitions"].at(0)["data"], 2);
    data("ugc.removeState", {{"access_token", token}, {"uid", "s"}});
    EXPECT_EQ(data("ugc.get", {{"access_token", token}})["states"].size(), 0);
}

TEST_F(GatewayServer, AMarketGivesOneRecordARequestedKey) {
    const Value market = catalogue.answer("market.get")["markets"].at(2);
    const Value filter = Value::record({{"application_keys", Value::list({catalogue.applicationKey()})}});
    const Value records = data("market.getApplicationProperties",
                               {{"market_key", market["hash"]}, {"filter", filter}})["market_applications"];
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.at(0)["market"], market);
}

TEST_F(GatewayServer, ServesItsPagesAndNoOtherFileAndRefusesBadBodies) {
    for (const char* path : {"", "/terms?lang=fr", "/privacy", "/support", "/socialNetwork/post?network=any"})
        EXPECT_EQ(statusOf({server.address() + path}), 200) << path;
    for (const char* path : {"/catalogue/answers.json", "/catalogue/%2e%2e/%2e%2e/x.png"})
        EXPECT_EQ(statusOf({server.address() + path}), 404) << path;
    EXPECT_EQ(statusOf({server.address() + "/amf/", "garbage", Amf::CONTENT_TYPE}), 400);
    EXPECT_EQ(statusOf({server.address() + "/account/create", "{", "application/json"}), 400);
    EXPECT_EQ(statusOf({server.address() + "/amf/", QByteArray(17 << 20, 'x'), Amf::CONTENT_TYPE}), 413);
}

// What the client sends, and all that the gateway answers until it closes the connection.
QByteArray exchange(const QString& address, const QList<QByteArray>& pieces) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(QUrl(address).port()));
    for (const QByteArray& piece : pieces) {
        socket.write(piece);
        socket.waitForBytesWritten(10'000);
    }
    QByteArray answers;
    while (socket.state() == QTcpSocket::ConnectedState && socket.waitForReadyRead(10'000))
        answers += socket.readAll();
    return answers + socket.readAll();
}

TEST_F(GatewayServer, RequestsInPiecesOrBackToBackAreEachAnswered) {
    const QByteArray body = toJson(Value::record({{"application_key", LocalGateway::applicationKey()}}));
    const QByteArray head = "POST /market/get HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n";
    const QByteArray request = head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    const QByteArray last =
        head + "Connection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    const QByteArray answers = exchange(
        server.address(), {request.first(30), request.sliced(30) + request.first(90), request.sliced(90) + last});
    EXPECT_EQ(answers.count("HTTP/1.1 200 OK"), 3);
    EXPECT_EQ(answers.count("\"markets\""), 3);

    // Where a chunked body ends, the next request cannot be found.
    const QByteArray chunked = head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n";
    const QByteArray refused = exchange(server.address(), {chunked, request});
    EXPECT_TRUE(refused.startsWith("HTTP/1.1 411"));
    EXPECT_EQ(refused.count("HTTP/1.1"), 1);

    // Nor where a body of two lengths ends, whichever is taken.
    const QByteArray lengths =
        head + "Content-Length: 0\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    const QByteArray closed = exchange(server.address(), {lengths + request});
    EXPECT_EQ(closed.count("HTTP/1.1"), 1) << closed.toStdString();
}

// A client on a socket of its own, outside the event loop, that can stop reading or sending where it likes.
class RawClient {
public:
    explicit RawClient(const QString& address, int receiveBuffer = 0, int sendBuffer = 0)
        : _socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        // Only so that a gateway that never answers fails the test rather than hang it: on a busy machine, a burst's
        // last answer may take many seconds.
        const timeval limit{.tv_sec = 120};
        setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        setsockopt(_socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        if (receiveBuffer > 0)
            setsockopt(_socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        if (sendBuffer > 0)
            setsockopt(_socket, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
        sockaddr_in place{.sin_family = AF_INET,
                          .sin_port = htons(quint16(QUrl(address).port())),
                          .sin_addr = {htonl(INADDR_LOOPBACK)}};
        EXPECT_EQ(::connect(_socket, reinterpret_cast<sockaddr*>(&place), sizeof place), 0);
    }
    RawClient(const RawClient&) = delete;
    ~RawClient() { ::close(_socket); }

    // How much of it went out before the gateway closed the connection.
    std::size_t send(const QByteArray& bytes) {
        std::size_t sent = 0;
        while (sent < std::size_t(bytes.size())) {
            const ssize_t count = ::send(_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (count <= 0)
                break;
            sent += count;
        }
        return sent;
    }

    // All that the gateway sends until it closes the connection.
    QByteArray receive() {
        QByteArray received;
        std::array<char, 64 << 10> bytes;
        for (ssize_t count; (count = ::recv(_socket, bytes.data(), bytes.size(), 0)) > 0;)
            received.append(bytes.data(), count);
        return received;
    }

    int socket() const { return _socket; }

    // Whether the gateway has closed it by now, without waiting, once what it said last, if anything, is read.
    bool isClosed() const {
        std::array<char, 4096> bytes;
        ssize_t count = 0;
        while ((count = ::recv(_socket, bytes.data(), bytes.size(), MSG_DONTWAIT)) > 0) {
        }
        return count == 0;
    }

private:
    const int _socket;
};

// The body may end in white space, which makes it large but quick to read.
QByteArray jsonRequest(const QString& operation, const Value& parameters, const QByteArray& padding = {}) {
    const Value sent = parameters.shallowCopy();
    sent.set("application_key", LocalGateway::applicationKey());
    const QByteArray body = toJson(sent) + padding;
    return "POST /" + operation.toUtf8().replace('.', '/') +
           " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: application/json\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// A save that changes nothing, its body made large with white space after it.
QByteArray paddedSave(const Value& account, int padding) {
    return jsonRequest("account.saveData", Value::record({{"access_token", account}}), QByteArray(padding, ' '));
}

TEST_F(GatewayServer, AHeadOrAnAddressPastItsLimitIsRefusedAndTheConnectionClosedAtOnce) {
    const QByteArray start = "GET /privacy HTTP/1.1\r\nHost: x\r\n";
    // Lines of a kilobyte each, as many as there are kilobytes.
    const auto padded = [&](int kilobytes) {
        QByteArray head = start;
        for (int line = 0; line < kilobytes; ++line)
            head += "X-Padding: " + QByteArray(1010, 'a') + "\r\n";
        return head + "\r\n";
    };
    const struct {
        QByteArray head;
        QByteArray status;
    } cases[] = {
        {padded(60), "200"},
        // Whole, in one write, and so read in one go.
        {padded(80), "431"},
        {start + "Connection: close\r\nX-Long: " + QByteArray(9000, 'a') + "\r\n\r\n", "431"},
        {"GET /" + QByteArray(9000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n", "414"},
        {"GET /" + QByteArray(1 << 20, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n", "414"},
    };
    for (const auto& [head, status] : cases) {
        SCOPED_TRACE(status.toStdString() + " for " + head.first(40).toStdString());
        // The request that follows is answered only while the connection stays open.
        RawClient client(server.address());
        client.send(head + start + "Connection: close\r\n\r\n");
        const QByteArray answers = client.receive();
        EXPECT_TRUE(answers.startsWith("HTTP/1.1 " + status)) << answers.first(100).toStdString();
        EXPECT_EQ(answers.count("HTTP/1.1 "), status == "200" ? 2 : 1);
    }

    // The gateway reads no further than the limit of an endless head, so a client that sends through a small buffer
    // can send little more than the limit and what the gateway's socket holds: about 200 KiB.
    RawClient endless(server.address(), 0, 16 << 10);
    const QByteArray piece(1 << 20, 'a');
    std::size_t sent = endless.send("GET / HTTP/1.1\r\nX-Endless: ");
    for (int count = 0; count < 64; ++count) {
        const std::size_t out = endless.send(piece);
        sent += out;
        if (out < std::size_t(piece.size()))
            break;
    }
    EXPECT_LT(sent, 1 << 20);
    EXPECT_TRUE(endless.receive().startsWith("HTTP/1.1 431"));
    EXPECT_EQ(statusOf({server.address() + "/privacy"}), 200);
}

TEST_F(GatewayServer, PastItsCapTheIdlestConnectionMakesRoomForANewOne) {
    std::vector<std::unique_ptr<RawClient>> silent;
    for (int count = 0; count < 512; ++count)
        silent.push_back(std::make_unique<RawClient>(server.address()));
    EXPECT_EQ(statusOf({server.address() + "/privacy"}), 200);
    // Told to come back, since its request may be on its way.
    EXPECT_TRUE(silent.front()->receive().startsWith("HTTP/1.1 503"));
    EXPECT_FALSE(silent.back()->isClosed());

    // One whose request has begun, once it is the idlest, is told to come back before it is closed: a silent
    // connection waits half as long as a request that has begun to come.
    silent.clear();
    RawClient begun(server.address());
    begun.send("POST /market/get HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(5500));
    for (int count = 0; count < 511; ++count)
        silent.push_back(std::make_unique<RawClient>(server.address()));
    EXPECT_EQ(statusOf({server.address() + "/privacy"}), 200);
    const QByteArray answer = begun.receive();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 503")) << answer.toStdString();
    EXPECT_TRUE(answer.contains("Retry-After"));
    EXPECT_FALSE(silent.front()->isClosed());
}

TEST_F(GatewayServer, PastItsMemoryBudgetABodyWaitsForRoomAndNoAnswerIsCut) {
    const Value account = restartWithBudget(40);
    const auto saving = [&](int size, int padding = 0) {
        const Value parameters =
            Value::record({{"access_token", account}, {"metadata", Value::record({{"big", QString(size, 'x')}})}});
        return jsonRequest("account.saveData", parameters, QByteArray(padding, ' '));
    };
    // Large, but quick to read.
    const QByteArray large = saving(1, 14 << 20);

    // One whose values could not fit even alone is refused for good: its body and its text take 45 MiB.
    RawClient tooLarge(server.address());
    tooLarge.send(saving(15 << 20));
    const QByteArray neverFits = tooLarge.receive();
    EXPECT_TRUE(neverFits.startsWith("HTTP/1.1 413")) << neverFits.first(100).toStdString();
    EXPECT_FALSE(neverFits.contains("Retry-After"));

    // Room for a body is kept while it comes; one that finds none waits, unread, and is told to come back once it has
    // waited too long.
    RawClient slow(server.address());
    slow.send(large.first(1 << 20));
    RawClient refused(server.address());
    refused.send(large);
    expectToComeBack(refused.receive(), account);
    slow.send(large.sliced(1 << 20));
    const QByteArray saved = slow.receive();
    EXPECT_TRUE(saved.startsWith("HTTP/1.1 200")) << saved.first(300).toStdString();

    // Clients that do not read their answers yet hold them; the answers that find no room meanwhile are not made, and
    // their clients are told to come back, while the others are sent whole, and small calls are answered throughout.
    RawClient saving3(server.address());
    saving3.send(saving(3 << 20));
    EXPECT_TRUE(saving3.receive().contains("Success"));
    const QByteArray reading = jsonRequest("account.retrieveData", Value::record({{"access_token", account}}));
    std::vector<std::unique_ptr<RawClient>> readers;
    for (int count = 0; count < 20; ++count) {
        readers.push_back(std::make_unique<RawClient>(server.address(), 4096));
        readers.back()->send(reading);
    }
    EXPECT_EQ(data("account.getInfo", {{"access_token", account}})["account"]["email"], "ann@example.org");
    // The last to be answered is read first, so that the others hold their answers meanwhile.
    int whole = 0;
    int toComeBack = 0;
    for (auto reader = readers.rbegin(); reader != readers.rend(); ++reader) {
        const QByteArray answer = (*reader)->receive();
        whole += answer.contains(QByteArray(3 << 20, 'x') + "\"}");
        toComeBack += answer.startsWith("HTTP/1.1 503") && answer.contains("Retry-After: ");
    }
    EXPECT_GT(whole, 0);
    EXPECT_GT(toComeBack, 0);
    EXPECT_EQ(whole + toComeBack, 20);
}

// How many times more memory the gateway may take for the same values: ThreadSanitizer keeps a shadow of every byte
// that the program touches.
#ifdef __SANITIZE_THREAD__
constexpr double BOOKKEEPING = 2;
#else
constexpr double BOOKKEEPING = 1;
#endif

// The memory that the process is resident in, now or at most so far, in MiB.
double resident(qint64 process, const char* field) {
    const auto status = Files::read(QString("/proc/%1/status").arg(process));
    const qsizetype line = status ? status->indexOf(field) : -1;
    return line < 0 ? 0 : status->sliced(line + qstrlen(field)).trimmed().split(' ').first().toDouble() / 1024;
}

// How far past `idle` the process's resident memory stands, in MiB, once it has come below `above` or the time is up:
// what a request freed goes back to the system a moment after it ends. The time is only so that a gateway that keeps
// it fails the test rather than hang it: far longer than the gateway goes on giving back after its last answer, however
// late a busy machine lets it do so.
double residentAbove(qint64 process, double idle, double above, std::chrono::seconds time = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (resident(process, "VmRSS:") - idle >= above && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return resident(process, "VmRSS:") - idle;
}

// Clients that each send the request at once, with so small a buffer to receive into, if one is named.
std::vector<std::unique_ptr<RawClient>> sentAtOnce(const QString& address, int clients, const QByteArray& request,
                                                   int receiveBuffer = 0) {
    std::vector<std::unique_ptr<RawClient>> sending;
    for (int client = 0; client < clients; ++client) {
        sending.push_back(std::make_unique<RawClient>(address, receiveBuffer));
        sending.back()->send(request);
    }
    return sending;
}

// How many seconds the answer tells its client to wait before it comes back, if it does.
std::optional<int> toldToComeBackIn(const QByteArray& answer) {
    const qsizetype told = answer.indexOf("\r\nRetry-After: ") + 15;
    if (!answer.startsWith("HTTP/1.1 503") || told < 15)
        return std::nullopt;
    return answer.mid(told, answer.indexOf('\r', told) - told).toInt();
}

// Each client's answer, of clients that each send the request at once and come back as they are told to, as the game
// does: those told to come back send it again together once the longest time that one of them was told has passed.
QList<QByteArray> answersComingBackAsTold(const QString& address, int clients, const QByteArray& request) {
    QList<QByteArray> answers;
    for (int coming = clients; coming > 0;) {
        int wait = 0;
        int toldToComeBack = 0;
        for (const auto& client : sentAtOnce(address, coming, request)) {
            const QByteArray answer = client->receive();
            if (const std::optional<int> told = toldToComeBackIn(answer)) {
                wait = std::max(wait, *told);
                ++toldToComeBack;
            } else {
                answers.append(answer);
            }
        }
        // The oldest request at work is never told to come back for others, so each round one at least is answered.
        EXPECT_LT(toldToComeBack, coming);
        if (toldToComeBack == coming)
            break;
        coming = toldToComeBack;
        std::this_thread::sleep_for(std::chrono::seconds(wait));
    }
    return answers;
}

// A body of 15 MiB that comes in part, and so holds half of a budget of 32 MiB while it lasts: a body that comes while
// little else is held is let in whatever its size.
struct HeldBody {
    HeldBody(const QString& address, const Value& account) : client(address, 4096) {
        client.send(paddedSave(account, 15 << 20).first(1 << 20));
    }

    RawClient client;
};

// Waits up to the time for the gateway to send something or close the connection.
bool answersWithin(int socket, int milliseconds) {
    pollfd polled{.fd = socket, .events = POLLIN};
    return ::poll(&polled, 1, milliseconds) > 0;
}

// A client whose request is coming as the gateway ends, or whose body waits at the door for room, is told to come
// back, rather than find its connection closed.
TEST_F(GatewayServer, ARequestComingAsTheGatewayEndsIsToldToComeBack) {
    // Beside a body that holds half of the budget while it comes, one of 8 MiB waits for room.
    const Value account = restartWithBudget(32);
    const HeldBody held(server.address(), account);
    RawClient waiting(server.address());
    waiting.send(
        "POST /account/saveData HTTP/1.1\r\nHost: x\r\nContent-Length: 8388608\r\nExpect: 100-continue\r\n\r\n");
    EXPECT_FALSE(answersWithin(waiting.socket(), 1000));
    RawClient begun(server.address());
    begun.send("POST /market/get HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: 10\r\n\r\n");
    // Once the gateway has read the head.
    const QByteArray continued = "HTTP/1.1 100 Continue\r\n\r\n";
    QByteArray head(continued.size(), 0);
    ASSERT_EQ(::recv(begun.socket(), head.data(), head.size(), MSG_WAITALL), continued.size());
    EXPECT_EQ(head, continued);
    EXPECT_EQ(server.stopWith(SIGTERM), 0);
    for (RawClient* client : {&begun, &waiting}) {
        const QByteArray answer = client->receive();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 503")) << answer.toStdString();
        EXPECT_TRUE(answer.contains("Retry-After: "));
    }
}

// A packet of calls, each an operation and its parameters.
QByteArray remotingRequest(const QList<std::pair<QString, Value>>& calls) {
    QList<Amf::Message> messages;
    for (const auto& [operation, parameters] : calls) {
        const Value sent = parameters.shallowCopy();
        sent.set("application_key", LocalGateway::applicationKey());
        messages.append({operation, QString("/%1").arg(messages.size() + 1), Value::list({sent})});
    }
    const QByteArray body = Amf::encodePacket({{}, messages});
    return "POST /amf/ HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: application/x-amf\r\n"
           "Content-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// An empty list takes three bytes to send and a few hundred to hold.
QByteArray remotingRequest(const QString& operation, const Value& parameters) {
    return remotingRequest({{operation, parameters}});
}

// The answers of a packet's calls, by their order.
QList<Value> remotingAnswers(const QByteArray& answer) {
    QList<Value> answers;
    for (const Amf::Message& message : Amf::decodePacket(answer.sliced(answer.indexOf("\r\n\r\n") + 4)).messages)
        answers.append(message.value);
    return answers;
}

// The same value in kind and content, at any depth, more strictly than ==: -0 is not 0, not-a-number is itself, and a
// list's named members and a record's class name count.
bool same(const Value& left, const Value& right) {
    if (left.kind() != right.kind())
        return false;
    switch (left.kind()) {
    case Value::Kind::Number: {
        const double a = left.toNumber();
        const double b = right.toNumber();
        return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
    }
    case Value::Kind::Text:
        return left.toText() == right.toText();
    case Value::Kind::Date:
        return left.toDate() == right.toDate();
    case Value::Kind::List:
    case Value::Kind::Record: {
        if (left.className() != right.className() || left.size() != right.size() ||
            left.members().size() != right.members().size())
            return false;
        for (int index = 0; index < left.size(); ++index) {
            if (!same(left.at(index), right.at(index)))
                return false;
        }
        for (const auto& [key, value] : left.members()) {
            if (!right.has(key) || !same(value, right[key]))
                return false;
        }
        return true;
    }
    default:
        return left == right;
    }
}

// A value in the older encoding, as a client of it writes one: a list or record met again is a reference to the first.
class OlderEncoding {
public:
    static QByteArray of(const Value& value) {
        OlderEncoding encoding;
        encoding.write(value);
        return encoding._bytes;
    }

    // A packet of one call in it.
    static QByteArray request(const QString& operation, const Value& parameters) {
        const Value sent = parameters.shallowCopy();
        sent.set("application_key", LocalGateway::applicationKey());
        // The list of the call's arguments is the first of the values that a reference can name.
        const QByteArray arguments = of(Value::list({sent}));
        QByteArray body("\x00\x00\x00\x00\x00\x01", 6);
        for (const QByteArray& name : {operation.toUtf8(), QByteArray("/1")})
            body += number(quint16(name.size())) + name;
        body += number(quint32(arguments.size())) + arguments;
        return "POST /amf/ HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: application/x-amf\r\n"
               "Content-Length: " +
               QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }

private:
    template <class Number>
    static QByteArray number(Number number) {
        QByteArray bytes(sizeof number, '\0');
        qToBigEndian(number, bytes.data());
        return bytes;
    }

    void name(const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        _bytes += number(quint16(utf8.size())) + utf8;
    }

    void write(const Value& value) {
        switch (value.kind()) {
        case Value::Kind::Absent:
            _bytes += '\x06';
            return;
        case Value::Kind::Null:
            _bytes += '\x05';
            return;
        case Value::Kind::Boolean:
            _bytes += QByteArray("\x01") + char(value.isTruthy());
            return;
        case Value::Kind::Number:
            _bytes += '\x00' + number(value.toNumber());
            return;
        case Value::Kind::Text: {
            const QByteArray utf8 = value.toText().toUtf8();
            if (utf8.size() > 0xFFFF) {
                _bytes += '\x0C' + number(quint32(utf8.size())) + utf8;
                return;
            }
            _bytes += '\x02';
            return name(value.toText());
        }
        case Value::Kind::Date:
            _bytes += '\x0B' + number(value.toNumber()) + number(qint16(0));
            return;
        case Value::Kind::List:
        case Value::Kind::Record:
            break;
        }
        if (const auto known = _objects.constFind(value.identity()); known != _objects.cend()) {
            _bytes += '\x07' + number(*known);
            return;
        }
        _objects.insert(value.identity(), quint16(_objects.size()));
        if (value.isList()) {
            _bytes += '\x0A' + number(quint32(value.size()));
            for (const Value& item : value.items())
                write(item);
            return;
        }
        if (value.className().isEmpty()) {
            _bytes += '\x03';
        } else {
            _bytes += '\x10';
            name(value.className());
        }
        for (const auto& [key, member] : value.members()) {
            name(key);
            write(member);
        }
        _bytes += QByteArray("\x00\x00\x09", 3);
    }

    QByteArray _bytes;
    QHash<const void*, quint16> _objects;
};

enum Encoding { OLDER = 1, AMF = 2, JSON = 4 };

std::ostream& operator<<(std::ostream& stream, Encoding encoding) {
    return stream << (encoding == OLDER ? "the older encoding" : encoding == AMF ? "AMF" : "JSON");
}

QByteArray requestIn(Encoding encoding, const QString& operation, const Value& parameters) {
    return encoding == JSON  ? jsonRequest(operation, parameters)
           : encoding == AMF ? remotingRequest(operation, parameters)
                             : OlderEncoding::request(operation, parameters);
}

// The request with a text of it sent as XML, which no value can say apart: in AMF3 under the marker, whose values are
// written as a text's are, and in the older encoding as its own XML, or as AMF3's XML document.
QByteArray withXml(const QByteArray& request, Encoding encoding, const QString& text, char marker) {
    const QByteArray utf8 = text.toUtf8();
    QByteArray length(4, '\0');
    qToBigEndian(quint32(utf8.size()), length.data());
    // Short enough that AMF3 spells its length in one byte.
    const QByteArray amf3 = char(utf8.size() * 2 + 1) + utf8;
    QByteArray body = request.sliced(request.indexOf("\r\n\r\n") + 4);
    if (encoding == AMF)
        body.replace('\x06' + amf3, marker + amf3);
    else if (marker == '\x0B')
        body.replace('\x02' + length.sliced(2) + utf8, '\x0F' + length + utf8);
    else
        body.replace('\x02' + length.sliced(2) + utf8, QByteArray("\x11") + marker + amf3);
    const QByteArray head = request.first(request.indexOf("Content-Length: ") + 16);
    return head + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// The answer of a request.
QByteArray answerTo(const QString& address, const QByteArray& request) {
    RawClient client(address);
    client.send(request);
    return client.receive();
}

// A call's "execution", sent in the encoding.
Value execution(const QString& address, Encoding encoding, const QString& operation, const Value& parameters) {
    const QByteArray answer = answerTo(address, requestIn(encoding, operation, parameters));
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << operation.toStdString() << ": " << answer.left(200).toStdString();
    return encoding == JSON ? parseJson(answer.sliced(answer.indexOf("\r\n\r\n") + 4))["execution"]
                            : remotingAnswers(answer).value(0)["execution"];
}

// Every kind of value that the encodings carry, saved in each and read back in each, as a child's saved work and as an
// account's data: what is kept comes back as it was sent, as far as the reader's encoding can say it, and what cannot
// be kept is refused and changes nothing. The client's own store keeps each value as it is.
TEST_F(GatewayServer, WhatIsKeptComesBackAsItWasSentOrIsRefused) {
    const auto date = [](qint64 milliseconds) { return Value(QDateTime::fromMSecsSinceEpoch(milliseconds)); };
    const auto typed = [](const char* className, Parameters members) {
        const Value record = Value::record(members);
        record.setClassName(className);
        return record;
    };
    const auto named = [](std::initializer_list<Value> items, Parameters members) {
        const Value list = Value::list(items);
        for (const auto& [key, value] : members)
            list.set(key, value);
        return list;
    };
    const Value shared = Value::list({1, "a"});
    const Value sharedRecord = Value::record({{"x", 1}});
    const double largest = std::numeric_limits<double>::max();
    const double smallest = std::numeric_limits<double>::denorm_min();
    const QString longText = QString(70'000, QChar(0x20AC)) + QString::fromUcs4(U"\U0001F600");
    const Value pastDates = Value::list({date(10'000'000'000'000'000)});
    const struct {
        const char* name;
        Value value;
        // What a JSON client sends in its place, where that differs.
        Value overJson = {};
        // The encodings whose save is refused; and those that cannot send it at all.
        int refusedOver = 0;
        int notSentOver = 0;
        // The AMF3 marker under which the text is sent as XML, which is malformed in what is kept.
        char xml = 0;
    } cases[] = {
        {"nothing", Value::list({nullptr, true, false})},
        {"numbers at the edges of the encodings' integers",
         Value::list({0, 1, -1, (1 << 28) - 1, 1 << 28, -(1 << 28), -(1 << 28) - 1, 4294967296.0, 9007199254740993.0,
                      -9007199254740992.0})},
        {"numbers at the edges of doubles", Value::list({0.1, -2.5e-7, 1e21, largest, -largest, smallest, -smallest})},
        {"negative zero", Value::list({-0.0}), Value::list({0})},
        {"numbers that JSON has no spelling for", Value::list({NAN, INFINITY, -INFINITY}),
         Value::list({nullptr, nullptr, nullptr}), AMF | OLDER},
        {"dates of any year",
         Value::list({date(1'798'761'600'000), date(1'000'000'000'000'000), date(-100'000'000'000'000), date(0),
                      date(-1), date(8'640'000'000'000'000), date(-8'640'000'000'000'000)}),
         Value::list({"2027-01-01T00:00:00.000Z", "+033658-09-27T01:46:40.000Z", "-001199-02-15T14:13:20.000Z",
                      "1970-01-01T00:00:00.000Z", "1969-12-31T23:59:59.999Z", "+275760-09-13T00:00:00.000Z",
                      "-271821-04-20T00:00:00.000Z"})},
        {"a date past those that the reader makes", pastDates, {}, AMF | OLDER, JSON},
        {"texts that spell dates stay texts",
         Value::list({"2027-01-01T00:00:00.000Z", "\u00012027-01-01T00:00:00.000Z", "\\u0032027-01-01T00:00:00.000Z",
                      " 2027-01-01T00:00:00.000Z"})},
        {"texts of any code points",
         Value::list({"", QString(QChar(0)), "\u0001\u001f\"\\/\b\t\n", "\u007f\u0080é€\u2028\uFEFF\uFFFD\uFFFF",
                      QString::fromUcs4(U"\U0001F600\U0010FFFF")})},
        {"a text longer than the older encoding's short ones", Value::list({longText, longText})},
        {"half of a surrogate pair",
         Value::list({QString(QChar(0xD800)), QString(QChar(0xDC00)) + "x"}),
         {},
         JSON,
         AMF | OLDER},
        {"half of a surrogate pair in a nested key",
         Value::record({{"k", Value::record({{QString(QChar(0xD800)), 1}})}}),
         {},
         JSON,
         AMF | OLDER},
        {"lists dense and nested",
         Value::list({Value::list(), Value::list({Value::list({Value::list()}), 2}), nested(100)})},
        {"a list with a named member and a dense item", named({2}, {{"colour", "red"}}), Value::list({2}), AMF, OLDER},
        {"a sparse list", named({1}, {{"5", 2}}), Value::list({1}), AMF, OLDER},
        {"a list with a hole", Value::list({1, Value(), 3}), Value::list({1, nullptr, 3}), AMF | OLDER},
        {"records",
         Value::record({{"", 1}, {"é", Value::record()}, {QString(QChar(0)), 2}, {"a.b", Value::record({{"c", "d"}})}}),
         {},
         0,
         OLDER},
        {"a typed record", typed("org.example.Badge", {{"x", 1}}), Value::record({{"x", 1}}), AMF | OLDER},
        {"an XML text", "<badge/>", {}, 0, JSON, '\x0B'},
        {"an XML document", "<badge/>", {}, 0, JSON, '\x07'},
        {"references", Value::record({{"a", shared},
                                      {"b", shared},
                                      {"c", Value::list({shared, sharedRecord})},
                                      {"d", sharedRecord},
                                      {"e", "same"},
                                      {"f", "same"}})},
        {"nesting of every kind",
         Value::record({{"list", Value::list({Value::record({{"when", date(1'798'761'600'000)}, {"n", -0.5}}),
                                              Value::list({"x", Value::record({{"y", Value::list({true})}})})})}}),
         Value::record({{"list", Value::list({Value::record({{"when", "2027-01-01T00:00:00.000Z"}, {"n", -0.5}}),
                                              Value::list({"x", Value::record({{"y", Value::list({true})}})})})}})},
    };

    const Value account = newAccount("ann@example.org");
    const Value child = newChild(account);
    data("ugc.saveState", {{"access_token", child["access_token"]},
                           {"uid", "s"},
                           {"definitions", Value::list({Value::record({{"uid", "d"}, {"data", 0}})})}});
    const struct {
        const char* name;
        std::function<Value(const Value&)> saving;
        Value reading;
        std::function<Value(const Value&)> saved;
        std::function<Value(const Value&)> read;
    } places[] = {
        {"account.saveData",
         [&](const Value& value) {
             return Value::record({{"access_token", account}, {"metadata", Value::record({{"v", value}})}});
         },
         Value::record({{"access_token", account}}), [](const Value& data) { return data["metadata"]["v"]; },
         [](const Value& data) { return data["metadata"]["v"]; }},
        {"ugc.saveStateDefinition",
         [&](const Value& value) {
             return Value::record({{"access_token", child["access_token"]}, {"uid", "d"}, {"data", value}});
         },
         Value::record({{"access_token", child["access_token"]}}),
         [](const Value& data) { return data["state_definition"]["data"]; },
         [](const Value& data) { return data["states"].at(0)["definitions"].at(0)["data"]; }},
    };
    const QString address = server.address();
    for (const auto& place : places) {
        const QString reading = QString(place.name) == "account.saveData" ? "account.retrieveData" : "ugc.get";
        // What the last save kept, as each reader sees it.
        Value kept = place.read(execution(address, AMF, reading, place.reading)["data"]);
        Value keptOverJson = kept;
        for (const auto& step : cases) {
            const Value overJson = step.overJson.isAbsent() ? step.value : step.overJson;
            for (const Encoding saving : {OLDER, AMF, JSON}) {
                if (step.notSentOver & saving)
                    continue;
                SCOPED_TRACE(testing::Message() << place.name << ", " << step.name << ", saved in " << saving);
                const Value sent = saving == JSON ? overJson : step.value;
                if (step.xml) {
                    const QByteArray request = requestIn(saving, place.name, place.saving(sent));
                    const QByteArray refused =
                        answerTo(address, withXml(request, saving, step.value.toText(), step.xml));
                    EXPECT_TRUE(refused.startsWith("HTTP/1.1 400")) << refused.left(200).toStdString();
                    EXPECT_TRUE(refused.contains("AMF: an unsupported type")) << refused.toStdString();
                } else if (const Value answer = execution(address, saving, place.name, place.saving(sent));
                           step.refusedOver & saving) {
                    EXPECT_EQ(answer["error"]["type"], gateway::Refusal::INVALID_REQUEST)
                        << toJson(answer).toStdString();
                } else {
                    EXPECT_TRUE(same(place.saved(answer["data"]), saving == JSON ? overJson : step.value))
                        << toJson(answer).toStdString();
                    kept = sent;
                    keptOverJson = overJson;
                }
                for (const Encoding reader : {OLDER, AMF, JSON}) {
                    const Value found = place.read(execution(address, reader, reading, place.reading)["data"]);
                    EXPECT_TRUE(same(found, reader == JSON ? keptOverJson : kept))
                        << "read in " << reader << ": " << toJson(found).toStdString();
                }
            }
        }
    }
    for (const auto& step : cases) {
        // The store reads dates as the gateway does, and so makes those past its reach invalid too.
        if (step.notSentOver & AMF || step.value == pastDates)
            continue;
        const Value stored = Value::record({{"v", step.value}});
        EXPECT_TRUE(same(LocalStore::decode(LocalStore::encode(stored)), stored)) << step.name;
    }
}

// Bodies that wait for room are let in in the order they came, except that a small one may pass: a large body that
// came later waits behind one that came first, even when there is room for it alone, until the first is let in or
// told to come back.
TEST_F(GatewayServer, NoLargeBodyThatWaitsForRoomPassesOneThatCameBeforeIt) {
    const Value account = restartWithBudget(32);
    // Holds room for 5 MiB while it comes, so that bodies are let in only while they take at most 3 MiB more.
    const QByteArray holding = paddedSave(account, 5 << 20);
    RawClient holder(server.address());
    holder.send(holding.first(1 << 20));
    // What the sockets do not take of a body that waits is sent once the body is let in or dropped.
    RawClient first(server.address());
    std::thread sendingFirst([&] { first.send(paddedSave(account, 6 << 20)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    RawClient second(server.address());
    std::thread sendingSecond([&] { second.send(paddedSave(account, 2 << 20)); });
    EXPECT_FALSE(answersWithin(second.socket(), 1000));
    expectToComeBack(first.receive(), account);
    const QByteArray saved = second.receive();
    EXPECT_TRUE(saved.startsWith("HTTP/1.1 200")) << saved.first(100).toStdString();
    sendingFirst.join();
    sendingSecond.join();
}

// At the cap, when no connection waits for a request, the body that has waited longest for room is told to come back.
TEST_F(GatewayServer, PastItsCapTheBodyThatHasWaitedLongestForRoomMakesRoom) {
    const Value account = restartWithBudget(32);
    data("account.saveData",
         {{"access_token", account}, {"metadata", Value::record({{"big", QString((4 << 20) - 100, 'x')}})}});
    // Until the connections of the calls above, which wait for a request, have been closed as idle.
    std::this_thread::sleep_for(std::chrono::milliseconds(5500));
    // A client that reads nothing of its answer of 8 MB holds it, more than the quarter of the budget within which
    // bodies are let in.
    RawClient holder(server.address(), 4096);
    holder.send(remotingRequest(
        QList<std::pair<QString, Value>>(2, {"account.retrieveData", Value::record({{"access_token", account}})})));
    ASSERT_TRUE(answersWithin(holder.socket(), 60'000));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const QByteArray saving = paddedSave(account, 100'000);
    std::vector<std::unique_ptr<RawClient>> waiting;
    for (int count = 0; count < 511; ++count) {
        waiting.push_back(std::make_unique<RawClient>(server.address()));
        waiting.back()->send(saving);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(answersWithin(waiting.front()->socket(), 0));
    RawClient newcomer(server.address());
    newcomer.send("GET /privacy HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(newcomer.receive().startsWith("HTTP/1.1 200"));
    // Long before any body has waited too long.
    ASSERT_TRUE(answersWithin(waiting.front()->socket(), 2000));
    expectToComeBack(waiting.front()->receive(), account);
    EXPECT_FALSE(answersWithin(waiting.back()->socket(), 0));
}

// Bodies under 64 KiB are let in whatever is held, so that many of them may take the requests past the budget's slack:
// the bodies that are coming are then refused, those that hold the most first, until what is held is within the budget.
// The largest is told so as soon as it has come, rather than once it has waited its longest for room at work.
TEST_F(GatewayServer, PastTheSlackOfItsBudgetTheLargestBodiesComingAreRefused) {
    const Value account = restartWithBudget(32);
    const QByteArray large = paddedSave(account, 15 << 20);
    RawClient largest(server.address());
    largest.send(large.first(1 << 20));
    // Each keeps room for its whole body as it begins to come: 400 of them 23 MiB.
    const QByteArray small = paddedSave(account, 60'000);
    std::vector<std::unique_ptr<RawClient>> smaller;
    for (int count = 0; count < 400; ++count) {
        smaller.push_back(std::make_unique<RawClient>(server.address()));
        smaller.back()->send(small.first(small.size() / 2));
    }
    EXPECT_EQ(data("account.getInfo", {{"access_token", account}})["account"]["email"], "ann@example.org");
    largest.send(large.sliced(1 << 20));
    EXPECT_TRUE(answersWithin(largest.socket(), 2500));
    expectToComeBack(largest.receive(), account);
    int saved = 0;
    for (const auto& client : smaller) {
        client->send(small.sliced(small.size() / 2));
        saved += client->receive().startsWith("HTTP/1.1 200");
    }
    EXPECT_EQ(saved, 400);
}

TEST_F(GatewayServer, OverRemotingAPasswordThatIsNotUtf8IsRefusedAndPassesForNoOther) {
    // The password's bytes are put in place of a text as long, as a client that writes no UTF-8 would send them.
    const auto remoteWithPassword = [&](const QString& operation, const QByteArray& password) {
        const QByteArray stand = QByteArray(password.size(), '#');
        const Value parameters = Value::record({{"email", "ann@example.org"}, {"password", QString(stand)}});
        RawClient client(server.address());
        client.send(remotingRequest(operation, parameters).replace(stand, password));
        return client.receive();
    };
    const QByteArray made = remoteWithPassword("account.create", "abcdef\xFF");
    EXPECT_TRUE(made.startsWith("HTTP/1.1 400")) << made.toStdString();
    const QByteArray opened = remoteWithPassword("account.authenticate", "abcdef\xFE");
    EXPECT_TRUE(opened.startsWith("HTTP/1.1 400")) << opened.toStdString();
    EXPECT_EQ(refusal("account.authenticate", {{"email", "ann@example.org"}, {"password", "abcdef\uFFFD"}}),
              "AccountNotFoundException");

    // The same bytes, but in UTF-8, make an account that opens with them alone.
    EXPECT_TRUE(remoteWithPassword("account.create", "abcdef\xC3\xBF").contains("access_token"));
    EXPECT_TRUE(remoteWithPassword("account.authenticate", "abcdef\xC3\xBF").contains("access_token"));
    EXPECT_FALSE(remoteWithPassword("account.authenticate", "abcdef\xC3\xBE").contains("access_token"));
}

// A text or list whose length the body only claims is malformed, however much the budget holds: its bytes are not
// there, which the reader knows before it asks for room for them. XML is refused by its type before its length is read.
TEST_F(GatewayServer, ATextOrListLongerThanTheBodyThatHoldsItIsMalformed) {
    // One call, of a body whose length is not told, whose one argument is the value.
    const QByteArray call("\x00\x03\x00\x00\x00\x01\x00\x01x\x00\x02/1\xff\xff\xff\xff\x0a\x00\x00\x00\x01", 22);
    const QByteArray truncated = "AMF: the input is truncated";
    const struct {
        const char* name;
        QByteArray claim;
        QByteArray refusal;
    } cases[] = {
        // Its length, doubled and marked, as a variable-length integer of four bytes.
        {"a text of 200 MiB in the newer encoding", QByteArray("\x11\x06\xe4\x80\x80\x01", 6), truncated},
        {"a long text of 1 GiB in the older encoding", QByteArray("\x0c\x40\x00\x00\x00", 5), truncated},
        // Of 2^27 items, with no named member, in the newer encoding.
        {"a list of 2^27 items", QByteArray("\x11\x09\xc0\x80\x80\x01\x01", 7), truncated},
        {"a list of 2^32 - 1 items in the older encoding", QByteArray("\x0a\xff\xff\xff\xff", 5), truncated},
        {"an XML text of 200 MiB", QByteArray("\x11\x0b\xe4\x80\x80\x01", 6), "AMF: an unsupported type"},
    };
    for (const auto& [name, claim, refusal] : cases) {
        const QByteArray answer =
            answerTo(server.address(), "POST /amf/ HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                                       "Content-Type: application/x-amf\r\nContent-Length: " +
                                           QByteArray::number(call.size() + claim.size()) + "\r\n\r\n" + call + claim);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 400")) << name << ": " << answer.left(100).toStdString();
        EXPECT_TRUE(answer.contains(refusal)) << name << ": " << answer.toStdString();
    }
}

TEST_F(GatewayServer, APacketOfManySmallValuesIsRefusedWithinTheBudget) {
    const Value account = restartWithBudget(32);
    const auto saving = [&](int lists) {
        const Value many = Value::list();
        for (int count = 0; count < lists; ++count)
            many.append(Value::list());
        return remotingRequest("account.saveData", Value::record({{"access_token", account},
                                                                  {"metadata", Value::record({{"lists", many}})}}));
    };
    // 6 MB, which would take more than 400 MiB once read, far more than the whole budget: it can never be answered.
    const QByteArray many = saving(2'000'000);
    const double idle = resident(server.processId(), "VmRSS:");
    RawClient client(server.address());
    client.send(many);
    const QByteArray refused = client.receive();
    EXPECT_TRUE(refused.startsWith("HTTP/1.1 413")) << refused.left(100).toStdString();
    // What is counted is what the values hold, and more with the sanitizers' bookkeeping.
    EXPECT_LT(resident(server.processId(), "VmHWM:") - idle, (32 + 96) * BOOKKEEPING);

    // One that would fit alone is told to come back while two others hold nearly all of the budget.
    const QByteArray fewer = saving(60'000);
    const HeldBody held(server.address(), account);
    RawClient sent(server.address());
    sent.send(fewer);
    expectToComeBack(sent.receive(), account);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

// A packet of one call of account.saveData whose parameter is written as it stands, in the old encoding.
QByteArray oldEncodingRequest(const QByteArray& parameter) {
    QByteArray body("\x00\x03\x00\x00\x00\x01", 6);
    const auto append = [&](quint32 number, int bytes) {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
            body.append(char(number >> shift));
    };
    for (const QByteArray& name : {QByteArray("account.saveData"), QByteArray("/1")}) {
        append(quint32(name.size()), 2);
        body.append(name);
    }
    append(quint32(parameter.size() + 5), 4);
    body.append('\x0A');
    append(1, 4);
    body.append(parameter);
    return "POST /amf/ HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: application/x-amf\r\n"
           "Content-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// A text may begin with U+FEFF, which is then a character of it like any other, whichever encoding brings it.
TEST_F(GatewayServer, ALeadingByteOrderMarkStaysInTheTextInEveryEncoding) {
    const QString mark(QChar(0xFEFF));
    const QString email = mark + "ann@example.org";
    const Value account = data("account.create", {{"email", email}, {"password", mark + "secret1"}})["access_token"];
    EXPECT_EQ(data("account.getInfo", {{"access_token", account}})["account"]["email"], email);
    EXPECT_TRUE(newAccount("ann@example.org").isText());
    EXPECT_TRUE(remote("account.authenticate", nullptr, {{"email", email}, {"password", mark + "secret1"}})
                    .has("access_token"));
    EXPECT_FALSE(
        remote("account.authenticate", nullptr, {{"email", email}, {"password", "secret1"}}).has("access_token"));

    const Value metadata = Value::record({{"k", mark + "x"}, {mark + "a", 1}, {"a", 2}});
    EXPECT_EQ(remote("account.saveData", nullptr, {{"access_token", account}, {"metadata", metadata}})["metadata"],
              metadata);
    // The same save in the older encoding, of records, texts and numbers.
    const auto name = [](const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        return QByteArray(1, char(utf8.size() >> 8)) + char(utf8.size()) + utf8;
    };
    const auto older = [&](const Value& record, const auto& self) -> QByteArray {
        QByteArray bytes(1, '\x03');
        for (const auto& [key, value] : record.members()) {
            bytes += name(key);
            if (value.isRecord()) {
                bytes += self(value, self);
            } else if (value.isText()) {
                bytes += '\x02' + name(value.toText());
            } else {
                char number[8];
                qToBigEndian(value.toNumber(), number);
                bytes += QByteArray(1, '\x00') + QByteArray(number, 8);
            }
        }
        return bytes + QByteArray("\x00\x00\x09", 3);
    };
    const Value saving = Value::record(
        {{"access_token", account}, {"application_key", LocalGateway::applicationKey()}, {"metadata", metadata}});
    RawClient client(server.address());
    client.send(oldEncodingRequest(older(saving, older)));
    EXPECT_EQ(remotingAnswers(client.receive()).value(0)["execution"]["data"]["metadata"], metadata);
}

// Whatever kind of values a request is made of, and however few bytes stand for them, what they hold is measured: none
// takes the gateway far past its budget, and the memory goes back to the system after.
TEST_F(GatewayServer, NoKindOfValueLetsARequestPassTheBudget) {
    const Value account = restartWithBudget(32);
    const Value numbers = Value::list();
    for (int count = 0; count < 100'000; ++count)
        numbers.append(0.5);
    // The same list 78 times, sent once and then as references to it, which make 31 MB of text to store.
    const Value referenced = Value::list();
    for (int count = 0; count < 78; ++count)
        referenced.append(numbers);
    QByteArray nulls("\x0A", 1);
    nulls.append("\x00\x2D\xC6\xC0", 4);  // 3,000,000
    nulls.append(QByteArray(3'000'000, '\x05'));

    const Value lists = Value::list();
    for (int count = 0; count < 2'000'000; ++count)
        lists.append(Value::list());
    const Value savingLists =
        Value::record({{"access_token", account}, {"metadata", Value::record({{"lists", lists}})}});

    // A long text takes twice its bytes once read, and is refused before it is made: the gateway holds little more
    // than its body. First, while the gateway holds nothing that it freed.
    const Value savingText =
        Value::record({{"access_token", account}, {"metadata", Value::record({{"text", QString(15 << 20, 'x')}})}});

    // Each is refused as too large for the budget, but for a save that could never be kept, which is refused as such.
    const struct {
        const char* name;
        QByteArray request;
        double most = 32 + 64;
        bool neverKept = false;
    } cases[] = {
        {"a long text", remotingRequest("account.saveData", savingText), 32},
        {"a long text in JSON", jsonRequest("account.saveData", savingText), 32},
        {"empty lists", remotingRequest("account.saveData", savingLists)},
        {"empty lists in JSON", jsonRequest("account.saveData", savingLists)},
        {"nulls in the old encoding", oldEncodingRequest(nulls)},
        {"references written out",
         remotingRequest("account.saveData", Value::record({{"access_token", account},
                                                            {"metadata", Value::record({{"numbers", referenced}})}})),
         32 + 64, true},
    };
    for (const auto& [name, request, most, neverKept] : cases) {
        SCOPED_TRACE(name);
        const double idle = resident(server.processId(), "VmRSS:");
        QFile peak(QString("/proc/%1/clear_refs").arg(server.processId()));
        ASSERT_TRUE(peak.open(QIODevice::WriteOnly) && peak.write("5") == 1);
        peak.close();
        RawClient client(server.address());
        // Writing 31 MB of references out takes a while with the sanitizers, the more so beside other tests.
        const timeval writing{.tv_sec = SANITIZED ? 120 : 10};
        setsockopt(client.socket(), SOL_SOCKET, SO_RCVTIMEO, &writing, sizeof writing);
        client.send(request);
        const QByteArray answer = client.receive();
        if (neverKept)
            EXPECT_EQ(remotingAnswers(answer).value(0)["execution"]["error"]["type"], "InvalidRequestException");
        else
            EXPECT_TRUE(answer.startsWith("HTTP/1.1 413") || answer.startsWith("HTTP/1.1 503"))
                << answer.left(100).toStdString();
        // A sanitizer keeps what is freed for a while, to catch its use.
        if (SANITIZED)
            continue;
        EXPECT_LT(resident(server.processId(), "VmHWM:") - idle, most);
        // Once the request has gone, what it freed goes back to the system.
        EXPECT_LT(residentAbove(server.processId(), idle, 16), 16);
    }
    EXPECT_EQ(data("account.getInfo", {{"access_token", account}})["account"]["email"], "ann@example.org");
}

// A number as remoting writes a count or a length, in one to four bytes.
QByteArray variableNumber(quint32 number) {
    QByteArray bytes;
    // The last of four bytes holds eight bits, the others seven.
    if (number >= 0x200000) {
        for (const int shift : {22, 15, 8})
            bytes += char((number >> shift & 0x7F) | 0x80);
        return bytes += char(number & 0xFF);
    }
    for (int shift = number >= 0x4000 ? 14 : number >= 0x80 ? 7 : 0; shift > 0; shift -= 7)
        bytes += char((number >> shift & 0x7F) | 0x80);
    return bytes += char(number & 0x7F);
}

// A save of a list of so many empty lists, three bytes each, made without making the values.
QByteArray savingEmptyLists(const Value& account, quint32 count) {
    const QByteArray stand = "#lists#";
    const QByteArray request = remotingRequest(
        "account.saveData",
        Value::record({{"access_token", account}, {"metadata", Value::record({{"lists", QString(stand)}})}}));
    QByteArray body = request.sliced(request.indexOf("\r\n\r\n") + 4);
    QByteArray lists = '\x09' + variableNumber(count << 1 | 1) + '\x01';
    for (quint32 list = 0; list < count; ++list)
        lists += "\x09\x01\x01";
    body.replace('\x06' + variableNumber(quint32(stand.size()) << 1 | 1) + stand, lists);
    return "POST /amf/ HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: application/x-amf\r\n"
           "Content-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// What a burst of large requests freed goes back to the system a moment after, rather than staying with the allocator.
TEST_F(GatewayServer, WhatABurstFreedGoesBackToTheSystemAMomentAfter) {
    // A sanitizer keeps what is freed for a while, to catch its use, and reads these values far more slowly.
    if (SANITIZED)
        GTEST_SKIP() << "the sanitizer's allocator keeps what is freed";
    const Value account = newAccount("ann@example.org");
    const QByteArray request = savingEmptyLists(account, 5'000'000);
    const double idle = resident(server.processId(), "VmRSS:");
    for (int round = 0; round < 3; ++round) {
        RawClient client(server.address());
        client.send(request);
        const QByteArray answer = client.receive();
        // Told to come back while the request before it is still let go of.
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 413") || answer.startsWith("HTTP/1.1 503"))
            << answer.left(100).toStdString();
    }
    // Requests read at once leave what they freed scattered through the heap, between blocks still in use.
    for (const auto& client : sentAtOnce(server.address(), 16, savingEmptyLists(account, 300'000))) {
        const QByteArray answer = client->receive();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 ")) << answer.size() << " bytes: " << answer.left(200).toStdString();
    }
    EXPECT_LT(residentAbove(server.processId(), idle, 32), 32);
}

// A gateway served on a thread of this program, so that a test may hold memory in the gateway's own process.
class GatewayHere {
public:
    explicit GatewayHere(std::size_t memoryLimit) : _gateway(_folder.filePath("gateway.sqlite")) {
        const int reservation = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in place{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof place;
        ::bind(reservation, reinterpret_cast<sockaddr*>(&place), size);
        ::getsockname(reservation, reinterpret_cast<sockaddr*>(&place), &size);
        ::close(reservation);
        _port = ntohs(place.sin_port);
        _serving = std::thread([this, memoryLimit] {
            sigset_t ending;
            sigemptyset(&ending);
            sigaddset(&ending, SIGUSR1);
            pthread_sigmask(SIG_BLOCK, &ending, nullptr);
            gateway::serve(_gateway, _port, ending, memoryLimit);
        });
        for (int attempt = 0; attempt < 1000 && !answers(); ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    GatewayHere(const GatewayHere&) = delete;
    ~GatewayHere() {
        pthread_kill(_serving.native_handle(), SIGUSR1);
        _serving.join();
    }

    QString address() const { return QString("http://127.0.0.1:%1").arg(_port); }

private:
    bool answers() const {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in place{.sin_family = AF_INET, .sin_port = htons(_port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        const bool connected = ::connect(socket, reinterpret_cast<sockaddr*>(&place), sizeof place) == 0;
        ::close(socket);
        return connected;
    }

    QTemporaryDir _folder;
    gateway::Gateway _gateway;
    quint16 _port = 0;
    std::thread _serving;
};

// What the process holds beyond the requests' blocks, such as what the allocator keeps free after a burst, holds back
// the bodies that come until it is given back. Here the test holds it, mapped apart from the heap.
TEST(GatewayProcessMemory, WhatTheProcessHoldsBesidesTheRequestsHoldsBackTheBodiesThatCome) {
    if (!gateway::MEASURES_RESIDENT)
        GTEST_SKIP() << "the gateway does not measure what a sanitized process is resident in";
    const GatewayHere server(32 << 20);
    constexpr std::size_t HELD = 64 << 20;
    void* const held = ::mmap(nullptr, HELD, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(held, MAP_FAILED);
    std::memset(held, 1, HELD);
    RawClient client(server.address());
    client.send(jsonRequest("account.create",
                            Value::record({{"email", "ann@example.org"}, {"password", "open sesame"}}),
                            QByteArray(100'000, ' ')));
    EXPECT_FALSE(answersWithin(client.socket(), 1000)) << "answered while the process held more than its budget";

    ::munmap(held, HELD);
    const QByteArray answer = client.receive();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(100).toStdString();
}

// Once a call of a packet has changed something, the packet is answered rather than refused for want of memory: that
// call says what it did, and the calls after it fail, so that a client that sends them again doubles nothing.
TEST_F(GatewayServer, ARequestIsRefusedWholeOnlyWhileNoneOfItsCallsHasChangedAnything) {
    // With the held body, the reads fit in the budget only alone.
    const Value account = restartWithBudget(24);
    data("account.saveData",
         {{"access_token", account}, {"metadata", Value::record({{"big", QString(3 << 20, 'x')}})}});
    // A body that comes in part is given up on after a while: it is sent anew for each request.
    auto held = std::make_unique<HeldBody>(server.address(), account);
    const QList<std::pair<QString, Value>> reads(3,
                                                 {"account.retrieveData", Value::record({{"access_token", account}})});

    RawClient reading(server.address());
    reading.send(remotingRequest(reads));
    expectToComeBack(reading.receive(), account);

    const QString birthday = QDateTime::currentDateTime().addYears(-4).toString("yyyy-MM-dd 00:00:00");
    QList<std::pair<QString, Value>> calls = {
        {"profile.create", Value::record({{"access_token", account}, {"name", "Léa"}, {"birthday", birthday}})}};
    calls.append(reads);
    held = std::make_unique<HeldBody>(server.address(), account);
    RawClient creating(server.address());
    creating.send(remotingRequest(calls));
    const QByteArray answer = creating.receive();
    ASSERT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(100).toStdString();
    const QList<Value> answers = remotingAnswers(answer);
    ASSERT_EQ(answers.size(), 4);
    EXPECT_EQ(answers.first()["execution"]["data"]["profile"]["name"], "Léa");
    EXPECT_EQ(answers.last()["execution"]["error"]["type"], "ServerException");
    EXPECT_EQ(data("profile.getAll", {{"access_token", account}})["profiles"].size(), 1);
}

// Told before it sends its body, and at once, when it is larger than any request or than the whole budget.
TEST_F(GatewayServer, ABodyLargerThanAnyIsRefusedBeforeItIsSent) {
    const struct {
        int limit;
        int size;
    } cases[] = {{256, 17 << 20}, {8, 10 << 20}};
    for (const auto& [limit, size] : cases) {
        SCOPED_TRACE(limit);
        restartAtBudget(limit);
        RawClient client(server.address());
        client.send("POST /account/saveData HTTP/1.1\r\nHost: x\r\nContent-Length: " + QByteArray::number(size) +
                    "\r\nExpect: 100-continue\r\n\r\n");
        ASSERT_TRUE(answersWithin(client.socket(), 2000));
        const QByteArray answer = client.receive();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 413")) << answer.left(100).toStdString();
    }

    // One that would fit, but not beside the bodies that others are sending, waits, unread, for room: it is let in as
    // soon as there is, and told to come back once it has waited too long.
    const Value account = restartWithBudget(32);
    const QByteArray head =
        "POST /account/saveData HTTP/1.1\r\nHost: x\r\nContent-Length: 8388608\r\nExpect: 100-continue\r\n\r\n";
    {
        auto held = std::make_unique<HeldBody>(server.address(), account);
        RawClient client(server.address());
        client.send(head);
        EXPECT_FALSE(answersWithin(client.socket(), 1000));
        held.reset();
        ASSERT_TRUE(answersWithin(client.socket(), 2000));
        std::array<char, 12> status;
        ASSERT_EQ(::recv(client.socket(), status.data(), status.size(), 0), ssize_t(status.size()));
        EXPECT_EQ(std::string_view(status.data(), status.size()), "HTTP/1.1 100");
    }
    const HeldBody held(server.address(), account);
    RawClient client(server.address());
    client.send(head);
    ASSERT_TRUE(answersWithin(client.socket(), 8000));
    const QByteArray answer = client.receive();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 503")) << answer.left(100).toStdString();
    EXPECT_TRUE(answer.contains("Retry-After"));
}

// The time that a client may take to read its answer runs from one write of it to the next: one that reads slowly but
// steadily is given the whole answer, however long that takes, and one that reads nothing is given up on.
TEST_F(GatewayServer, AnAnswerIsGivenUpOnOnlyWhenItsClientStopsReading) {
    QList<std::pair<QString, Value>> reads;
    for (int count = 0; count < 2000; ++count)
        reads.append({"element.getDefinition", Value::record()});
    const QByteArray packet = remotingRequest(reads);
    RawClient silent(server.address(), 4096);
    silent.send(packet);
    RawClient slow(server.address(), 16 << 10);
    // The answer takes a while to make, longer with the sanitizers.
    const timeval making{.tv_sec = 120};
    setsockopt(slow.socket(), SOL_SOCKET, SO_RCVTIMEO, &making, sizeof making);
    slow.send(packet);
    // About 0.8 MB a second, so that 14 MB take longer than a client may leave its answer unread, even with all that
    // the sockets hold between them.
    QByteArray answer;
    std::array<char, 64 << 10> bytes;
    for (ssize_t count; (count = ::recv(slow.socket(), bytes.data(), bytes.size(), 0)) > 0;) {
        answer.append(bytes.data(), count);
        std::this_thread::sleep_for(std::chrono::microseconds(count * 5 / 4));
    }
    ASSERT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(100).toStdString();
    const qsizetype length = answer.indexOf("Content-Length: ") + 16;
    const qsizetype body = answer.indexOf("\r\n\r\n") + 4;
    EXPECT_EQ(answer.mid(length, answer.indexOf('\r', length) - length).toLongLong(), answer.size() - body);
    EXPECT_GT(answer.size(), 12 << 20);
    EXPECT_TRUE(silent.isClosed());
}

// A packet of so many calls for the games' definitions, whose answers take some 7 KB a call.
QByteArray definitionsPacket(int calls) {
    QList<std::pair<QString, Value>> reads;
    for (int count = 0; count < calls; ++count)
        reads.append({"element.getDefinition", Value::record()});
    return remotingRequest(reads);
}

// Leaves the gateway descriptors for so many connections beside those that it holds now.
void leaveDescriptorsFor(qint64 process, int connections) {
    int lowestFree = 0;
    while (QFileInfo::exists(QString("/proc/%1/fd/%2").arg(process).arg(lowestFree)))
        ++lowestFree;
    rlimit descriptors{};
    ASSERT_EQ(prlimit(pid_t(process), RLIMIT_NOFILE, nullptr, &descriptors), 0);
    descriptors.rlim_cur = rlim_t(lowestFree + connections);
    ASSERT_EQ(prlimit(pid_t(process), RLIMIT_NOFILE, &descriptors, nullptr), 0);
}

// A client whose answer, some 7 MB a thousand calls, has begun to come: more than the sockets hold between them, so
// that the gateway waits for it to be read.
std::unique_ptr<RawClient> awaitingLargeAnswer(const QString& address, int receiveBuffer, const QByteArray& request) {
    auto client = std::make_unique<RawClient>(address, receiveBuffer);
    // The answer takes a while to make, longer with the sanitizers.
    const timeval making{.tv_sec = 120};
    setsockopt(client->socket(), SOL_SOCKET, SO_RCVTIMEO, &making, sizeof making);
    client->send(request);
    EXPECT_TRUE(answersWithin(client->socket(), 120'000));
    return client;
}

std::unique_ptr<RawClient> awaitingLargeAnswer(const QString& address, int receiveBuffer, int calls = 1000) {
    return awaitingLargeAnswer(address, receiveBuffer, definitionsPacket(calls));
}

// How long the answer that the bytes begin with says that it is, head and body, once its head has come.
std::optional<qsizetype> answerSize(const QByteArray& answer) {
    const qsizetype body = answer.indexOf("\r\n\r\n") + 4;
    const qsizetype length = answer.indexOf("Content-Length: ") + 16;
    if (body < 4 || length < 16 || length > body)
        return std::nullopt;
    return body + answer.mid(length, answer.indexOf('\r', length) - length).toLongLong();
}

// Whether it is an answer of 200 with all of its body.
bool isWhole(const QByteArray& answer) {
    return answer.startsWith("HTTP/1.1 200") && answerSize(answer) == answer.size();
}

// What a new client that signs up is answered, within 5 s.
QByteArray newcomersAnswer(const QString& address) {
    RawClient newcomer(address);
    newcomer.send(
        jsonRequest("account.create", Value::record({{"email", "ann@example.org"}, {"password", "open sesame"}})));
    EXPECT_TRUE(answersWithin(newcomer.socket(), 5000));
    return newcomer.receive();
}

// Out of descriptors, as at its cap of connections, the gateway lets a new client in by closing the connection whose
// answer has waited longest for its client to read it, and that one alone.
TEST_F(GatewayServer, OutOfDescriptorsTheAnswerUnreadForLongestMakesRoomForANewClient) {
    // A sanitizer's checks open descriptors of their own: without them, one took a sound object for a broken one.
    if (SANITIZED)
        GTEST_SKIP() << "the sanitizer needs descriptors of its own";
    // Room for two connections.
    leaveDescriptorsFor(server.processId(), 2);
    // Each answer, some 7 MB, is more than the sockets hold between them, so that it waits to be read.
    const auto longest = awaitingLargeAnswer(server.address(), 4096);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto other = awaitingLargeAnswer(server.address(), 4096);
    // Each has waited for its client longer than an answer must before it may be given up on.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));

    // At once, rather than once the client that reads nothing has been given up on for the time.
    const QByteArray answer = newcomersAnswer(server.address());
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(100).toStdString();
    EXPECT_FALSE(isWhole(longest->receive()));
    const QByteArray read = other->receive();
    EXPECT_TRUE(isWhole(read)) << read.left(300).toStdString();
}

// An answer to a call is sent whole, however many parts of it are asked for.
TEST_F(GatewayServer, AnAnswerToACallIsNeverSentInParts) {
    QList<std::pair<QString, Value>> reads;
    for (int count = 0; count < 10; ++count)
        reads.append({"element.getDefinition", Value::record()});
    const QByteArray plain = remotingRequest(reads);
    QByteArray ranged = plain;
    ranged.insert(ranged.indexOf("\r\n") + 2, "Range: bytes=0-,0-,0-\r\n");
    RawClient plainClient(server.address());
    plainClient.send(plain);
    const QByteArray expected = plainClient.receive();
    RawClient rangedClient(server.address());
    rangedClient.send(ranged);
    const QByteArray answer = rangedClient.receive();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(100).toStdString();
    EXPECT_EQ(answer.size(), expected.size());
    EXPECT_FALSE(answer.contains("multipart"));
}

TEST_F(GatewayServer, ASavePastTheCeilingOfAnAccountsDataKeepsNothingOfIt) {
    const Value account = newAccount("ann@example.org");
    data("account.saveData", {{"access_token", account}, {"metadata", Value::record({{"kept", 1}})}});
    // {"big":"x…x","kept":2} is 19 bytes besides the x's.
    const Value past = Value::record({{"kept", 2}, {"big", QString((4 << 20) - 18, 'x')}});
    EXPECT_EQ(refusal("account.saveData", {{"access_token", account}, {"metadata", past}}),
              gateway::Refusal::INVALID_REQUEST);
    EXPECT_EQ(data("account.retrieveData", {{"access_token", account}})["metadata"], Value::record({{"kept", 1}}));
    // Up to the ceiling, it is kept.
    past.set("big", QString((4 << 20) - 19, 'x'));
    EXPECT_TRUE(data("account.saveData", {{"access_token", account}, {"metadata", past}}).isRecord());
    EXPECT_EQ(data("account.retrieveData", {{"access_token", account}})["metadata"]["kept"], 2);

    // What could never be kept is refused before the call takes its turn, and so before its account is looked for.
    past.set("big", QString(4 << 20, 'x'));
    const Value execution =
        server.call("account.saveData", Value::record({{"access_token", "no such token"}, {"metadata", past}}));
    EXPECT_EQ(execution["error"]["message"], "An account or a device keeps at most 4 MiB of data.");
}

// What an account keeps is bounded whatever it kept before: a save that fits alone but not beside what is kept keeps
// nothing of it, in bytes and in values. A save that could never be kept, even alone, is refused the same way before
// its turn, before its account is looked for or its stored data read.
TEST_F(GatewayServer, ASaveIsKeptOnlyWhileTheAccountStaysUnderItsCeiling) {
    const Value numbers = Value::list();
    for (int count = 0; count < 300'000; ++count)
        numbers.append(count);
    const Value tooManyNumbers = numbers.shallowCopy();
    for (int count = 0; count < 200'001; ++count)
        tooManyNumbers.append(count);
    const auto emptyLists = [](int count) {
        const Value lists = Value::list();
        for (int index = 0; index < count; ++index)
            lists.append(Value::list());
        return lists;
    };
    const struct {
        const char* name;
        Value kept;
        Value beside;
        Value neverKept;
        const char* message;
        // The budget that the gateway is started at, in MiB, if not the default.
        int budget = 0;
    } cases[] = {
        {"bytes", QString(3 << 20, 'a'), QString(3 << 20, 'b'), QString(4 << 20, 'c'),
         "An account or a device keeps at most 4 MiB of data."},
        {"values", numbers, numbers, tooManyNumbers, "An account or a device keeps at most 500000 values of data."},
        {"what the budget reads back", emptyLists(50'000), emptyLists(50'000), emptyLists(100'000),
         "The gateway's memory could not hold this data as it is read back; it keeps less at this budget.", 32},
    };
    for (const auto& [name, kept, beside, neverKept, message, budget] : cases) {
        SCOPED_TRACE(name);
        if (budget)
            restartWithBudget(budget);
        const Value account = newAccount(QString("%1@example.org").arg(name));
        const auto saving = [&](const QString& key, const Value& value, const Value& token) {
            return server.call("account.saveData",
                               Value::record({{"access_token", token}, {"metadata", Value::record({{key, value}})}}));
        };
        EXPECT_TRUE(saving("a", kept, account)["data"].isRecord());
        const Value past = saving("b", beside, account)["error"];
        EXPECT_EQ(past["type"], gateway::Refusal::INVALID_REQUEST);
        EXPECT_EQ(past["message"], message);
        EXPECT_EQ(data("account.retrieveData", {{"access_token", account}})["metadata"], Value::record({{"a", kept}}));
        // Whose answers cost the most.
        EXPECT_EQ(remote("account.retrieveData", nullptr, {{"access_token", account}})["metadata"],
                  Value::record({{"a", kept}}));

        const Value alone = saving("c", neverKept, "no such token")["error"];
        EXPECT_EQ(alone["type"], gateway::Refusal::INVALID_REQUEST);
        EXPECT_EQ(alone["message"], message);
    }
}

// What reading the stored data back makes is bounded too: 13 references to one list of 100,000 empty lists take 0.3 MiB
// to send, and would be read back as 1,300,000 values.
TEST_F(GatewayServer, WhatAnAccountKeepsCanAlwaysBeReadBackAndSavedAgain) {
    const Value account = newAccount("ann@example.org");
    const Value lists = Value::list();
    for (int count = 0; count < 100'000; ++count)
        lists.append(Value::list());
    const auto saving = [&](int references) {
        const Value metadata = Value::record();
        for (int count = 0; count < references; ++count)
            metadata.set(QString("lists%1").arg(count), lists);
        // Made before the connection is opened: with the sanitizers on a busy machine, it may take longer than the
        // gateway waits for a request to begin.
        const QByteArray request =
            remotingRequest("account.saveData", Value::record({{"access_token", account}, {"metadata", metadata}}));
        RawClient client(server.address());
        client.send(request);
        const QByteArray answer = client.receive();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(100).toStdString();
        return Amf::decodePacket(answer.sliced(answer.indexOf("\r\n\r\n") + 4)).messages.value(0).value["execution"];
    };
    EXPECT_EQ(saving(13)["error"]["type"], gateway::Refusal::INVALID_REQUEST);
    EXPECT_EQ(saving(3)["data"]["metadata"]["lists2"], lists);
    EXPECT_EQ(data("account.retrieveData", {{"access_token", account}})["metadata"]["lists0"], lists);
    const Value kept = Value::record({{"kept", 1}});
    EXPECT_EQ(data("account.saveData", {{"access_token", account}, {"metadata", kept}})["metadata"].keys(),
              QStringList({"kept", "lists0", "lists1", "lists2"}));
}

// What is kept at a budget can be read back at it in every encoding, and what could not be is refused at the save:
// read back over remoting, whose answers cost the most, 150,000 empty lists would take more than 32 MiB. Near the most
// that the save lets in, of values of each kind and of one long text, each reads back whole, even after a refusal.
TEST_F(GatewayServer, WhatIsKeptAtABudgetCanBeReadBackAtItInEveryEncoding) {
    const Value account = restartWithBudget(32);
    const auto many = [](int count, const auto& item) {
        const Value items = Value::list();
        for (int index = 0; index < count; ++index)
            items.append(item(index));
        return Value::record({{"v", items}});
    };
    const Value nearTheMost[] = {
        many(90'000, [](int) { return Value::list(); }),
        many(44'000,
             [](int) {
                 return Value::record({{"a", 1}});
             }),
        many(80'000, [](int index) { return QString("t%1").arg(index); }),
        many(58'000, [](int index) { return QDateTime::fromMSecsSinceEpoch(1'798'761'600'000 + index); }),
        Value::record({{"v", QString((4 << 20) - 16, 'x')}}),
    };
    const QString address = server.address();
    const auto save = [&](Encoding encoding, const Value& metadata) {
        return execution(address, encoding, "account.saveData",
                         Value::record({{"access_token", account}, {"metadata", metadata}}));
    };
    const auto read = [&](Encoding encoding) {
        return execution(address, encoding, "account.retrieveData",
                         Value::record({{"access_token", account}}))["data"]["metadata"];
    };
    // What a refused save freed is room for the next, though nothing else was answered meanwhile.
    EXPECT_EQ(save(JSON, many(100'000, [](int) { return Value::list(); }))["error"]["type"],
              gateway::Refusal::INVALID_REQUEST);
    for (const Value& metadata : nearTheMost) {
        EXPECT_TRUE(save(AMF, metadata)["data"].isRecord());
        for (const Encoding encoding : {OLDER, AMF})
            EXPECT_TRUE(same(read(encoding), metadata)) << encoding;
        EXPECT_EQ(read(JSON)["v"].size(), metadata["v"].size());
    }
    const Value kept = nearTheMost[0];
    EXPECT_TRUE(save(JSON, kept)["data"].isRecord());
    EXPECT_EQ(save(JSON, many(150'000, [](int) { return Value::list(); }))["error"]["type"],
              gateway::Refusal::INVALID_REQUEST);
    for (const Encoding encoding : {OLDER, AMF, JSON})
        EXPECT_EQ(read(encoding), kept) << encoding;
}

// A child's saved states, as a save sends them: one definition, of that data, under that category.
Value savedState(const Value& child, const QString& uid, const Value& data, const QString& category = "c") {
    return Value::record({{"access_token", child["access_token"]},
                          {"uid", uid},
                          {"category", category},
                          {"definitions", Value::list({Value::record({{"uid", "d"}, {"data", data}})})}});
}

Value emptyLists(int count) {
    const Value lists = Value::list();
    for (int index = 0; index < count; ++index)
        lists.append(Value::list());
    return lists;
}

// What a child's states hold together is bounded at the save by what the budget can read back: states saved on and on
// are answered Success until one would pass it, which keeps nothing, as does saving a kept state or definition again
// larger, and all that were answered Success read back whole over every encoding and through a synchronisation.
TEST_F(GatewayServer, AChildsStatesAreKeptOnlyWhileAllOfThemCanBeReadBack) {
    // What each state holds, and the budget in MiB, if not the default.
    const std::tuple<const char*, Value, std::optional<int>> cases[] = {
        {"60,000 empty lists", emptyLists(60'000), std::nullopt},
        {"60,000 empty lists at 32 MiB", emptyLists(60'000), 32},
        {"2 MiB of text at 32 MiB", QString(2 << 20, 'x'), 32},
        {"3 MiB of text", QString(3 << 20, 'x'), std::nullopt},
    };
    for (const auto& [name, data, budget] : cases) {
        SCOPED_TRACE(name);
        restartAtBudget(budget);
        const Value child = newChild(newAccount(QString("%1@example.org").arg(name).remove(' ')));
        const QString address = server.address();
        int kept = 0;
        Value refused;
        for (; kept < 40; ++kept) {
            const Value saving =
                execution(address, JSON, "ugc.saveState", savedState(child, QString::number(kept), data));
            if (saving.has("error")) {
                refused = saving["error"];
                break;
            }
            EXPECT_EQ(saving["data"]["state"]["definitions"].at(0)["data"], data);
        }
        EXPECT_EQ(refused["type"], gateway::Refusal::INVALID_REQUEST);
        EXPECT_GT(kept, 0);
        // A kept state saved again larger, or one of its definitions, would pass the bound as a new state would. At
        // 32 MiB, a body of twice 2 MiB of text is too large to be taken at all.
        const Value twice = Value::list({data, data});
        const Value grownDefinition =
            Value::record({{"access_token", child["access_token"]}, {"uid", "d"}, {"data", twice}});
        const bool bodyTaken = !budget || !data.isText();
        for (const auto& [operation, saving] : {std::pair{"ugc.saveState", savedState(child, "0", twice)},
                                                std::pair{"ugc.saveStateDefinition", grownDefinition}}) {
            if (bodyTaken) {
                EXPECT_EQ(execution(address, JSON, operation, saving)["error"]["type"],
                          gateway::Refusal::INVALID_REQUEST)
                    << operation;
            }
        }
        const Value owner = Value::record({{"access_token", child["access_token"]}});
        const auto expectKept = [&](const Value& states) {
            ASSERT_EQ(states.size(), kept);
            for (int index = 0; index < kept; ++index) {
                EXPECT_EQ(states.at(index)["uid"], QString::number(index));
                EXPECT_TRUE(same(states.at(index)["definitions"].at(0)["data"], data)) << index;
            }
        };
        for (const Encoding encoding : {OLDER, AMF, JSON}) {
            SCOPED_TRACE(encoding);
            expectKept(execution(address, encoding, "ugc.get", owner)["data"]["states"]);
        }
        const Value synchronised = Value::record({{"access_token", child["access_token"]}, {"states", Value::list()}});
        expectKept(execution(address, AMF, "ugc.sync", synchronised)["data"]["states"]);
    }
}

// Saved work kept at a larger budget, or by an earlier version that kept it without its size, is answered at a smaller
// one with why it cannot be read back, rather than as a request too large, and no more is kept until some is removed.
// A read that chooses states reads only those it chooses: a state that the budget could never read, left out, holds
// none of the others back.
TEST_F(GatewayServer, SavedWorkPastASmallerBudgetIsAnsweredWithWhyAndReadAsFarAsItCanBe) {
    const Value child = newChild(newAccount("ann@example.org"));
    const Value lists = emptyLists(60'000);
    for (const char* uid : {"a", "b"})
        EXPECT_TRUE(server.call("ugc.saveState", savedState(child, uid, lists, uid))["data"].isRecord());
    server.stop();
    {
        // A million empty lists, which would take far more than 32 MiB to read.
        QByteArray record = R"({"uid":"c","category":"c","definitions":[{"uid":"d","data":[)";
        record += QByteArray("[],").repeated(999'999) + "[]]}]}";
        gateway::Database(server.dataFolder() + "/gateway.sqlite")
            .run("INSERT INTO state (account_id, profile_id, uid, record) SELECT account_id, id, 'c', ? FROM profile",
                 {QString::fromLatin1(record)});
    }
    server.setOptions({"--memory-limit", "32"});
    server.start();
    const QString address = server.address();
    const Value owner = Value::record({{"access_token", child["access_token"]}});
    const auto chosen = [&](const char* category) {
        return Value::record({{"access_token", child["access_token"]}, {"categories", Value::list({category})}});
    };
    const auto expectWhy = [&](const Value& execution, const char* why) {
        EXPECT_EQ(execution["error"]["type"], gateway::Refusal::INVALID_REQUEST) << toJson(execution).toStdString();
        EXPECT_TRUE(execution["error"]["message"].toText().contains(why)) << toJson(execution).toStdString();
    };
    const char* const pastTheBudget = "more than the gateway's memory can read back at this budget";
    for (const Encoding encoding : {OLDER, AMF, JSON}) {
        SCOPED_TRACE(encoding);
        expectWhy(execution(address, encoding, "ugc.get", owner), pastTheBudget);
        const Value states = execution(address, encoding, "ugc.get", chosen("a"))["data"]["states"];
        ASSERT_EQ(states.size(), 1);
        EXPECT_EQ(states.at(0)["definitions"].at(0)["data"], lists);
    }
    expectWhy(server.call("ugc.saveState", savedState(child, "e", 1)), "it keeps less at this budget");
    data("ugc.removeState", {{"access_token", child["access_token"]}, {"uid", "b"}});
    expectWhy(
        server.call("ugc.sync", Value::record({{"access_token", child["access_token"]}, {"states", Value::list()}})),
        pastTheBudget);
    data("ugc.removeState", {{"access_token", child["access_token"]}, {"uid", "c"}});
    for (const Encoding encoding : {OLDER, AMF, JSON}) {
        const Value states = execution(address, encoding, "ugc.get", owner)["data"]["states"];
        ASSERT_EQ(states.size(), 1) << encoding;
        EXPECT_EQ(states.at(0)["definitions"].at(0)["data"], lists) << encoding;
    }
}

// Past the bound of a smaller budget, a save that leaves what the child's states hold together no larger is taken, so
// that they can be made smaller, and one that makes them larger is refused and keeps nothing; once they are within the
// bound again, states are kept up to it.
TEST_F(GatewayServer, PastTheBoundASaveThatLeavesTheStatesNoLargerIsTaken) {
    const Value child = newChild(newAccount("ann@example.org"));
    const Value token = child["access_token"];
    const auto state = [&](const QString& uid, const Value& data) {
        return Value::record({{"access_token", token},
                              {"uid", uid},
                              {"definitions", Value::list({Value::record({{"uid", uid + "d"}, {"data", data}})})}});
    };
    const Value lists = emptyLists(60'000);
    for (const char* uid : {"a", "b", "c"})
        EXPECT_TRUE(server.call("ugc.saveState", state(uid, lists))["data"].isRecord());
    restartAtBudget(32);
    const auto definition = [&](const QString& uid, const Value& data) {
        return Value::record({{"access_token", token}, {"uid", uid}, {"data", data}});
    };
    const Value moreLists = emptyLists(60'001);
    // In turn: what is sent, and whether it is taken.
    const std::tuple<const char*, const char*, Value, bool> saves[] = {
        {"a new state", "ugc.saveState", state("e", 1), false},
        {"a state larger", "ugc.saveState", state("a", moreLists), false},
        {"a state the same", "ugc.saveState", state("a", lists), true},
        {"a definition smaller", "ugc.saveStateDefinition", definition("ad", Value::list()), true},
        {"a definition larger", "ugc.saveStateDefinition", definition("bd", moreLists), false},
        {"a state of nothing", "ugc.saveState", Value::record({{"access_token", token}, {"uid", "b"}}), true},
        {"a new state within the bound", "ugc.saveState", state("e", 1), true},
    };
    for (const auto& [name, operation, parameters, taken] : saves) {
        SCOPED_TRACE(name);
        const Value execution = server.call(operation, parameters);
        if (taken) {
            EXPECT_TRUE(execution["data"].isRecord()) << toJson(execution["error"]).toStdString();
            continue;
        }
        EXPECT_EQ(execution["error"]["type"], gateway::Refusal::INVALID_REQUEST);
        EXPECT_TRUE(execution["error"]["message"].toText().contains("it keeps less at this budget"));
    }
    const Value states = data("ugc.get", {{"access_token", token}})["states"];
    ASSERT_EQ(states.size(), 4);
    const std::pair<const char*, Value> kept[] = {{"a", Value::list()}, {"b", Value()}, {"c", lists}, {"e", 1}};
    for (int index = 0; index < states.size(); ++index) {
        EXPECT_EQ(states.at(index)["uid"], kept[index].first);
        EXPECT_EQ(states.at(index)["definitions"].at(0)["data"], kept[index].second) << kept[index].first;
    }
}

// A state saved again is kept at its new size and chosen by its new category and game: at 32 MiB, where one state of
// 60,000 empty lists is kept and a second is refused, a small state saved again as one such leaves no room for another.
TEST_F(GatewayServer, AStateSavedAgainIsMeasuredAndChosenAsItIsNow) {
    const Value child = newChild(restartWithBudget(32));
    const Value token = child["access_token"];
    const auto saving = [&](const QString& uid, const Value& data, const QString& category, int game) {
        const Value state = savedState(child, uid, data, category);
        state.set("element_id", game);
        return server.call("ugc.saveState", state);
    };
    EXPECT_TRUE(saving("a", 1, "old", 1)["data"].isRecord());
    EXPECT_TRUE(saving("a", emptyLists(60'000), "new", 2)["data"].isRecord());
    EXPECT_EQ(saving("b", emptyLists(60'000), "new", 2)["error"]["type"], gateway::Refusal::INVALID_REQUEST);
    const struct {
        const char* choosing;
        Value categories;
        Value game;
        int states;
    } cases[] = {
        {"the new category", Value::list({"new"}), Value(), 1},
        {"the old category", Value::list({"old"}), Value(), 0},
        {"the new game", Value(), 2, 1},
        {"the old game", Value(), 1, 0},
    };
    for (const auto& [choosing, categories, game, states] : cases) {
        const Value reading = Value::record({{"access_token", token}});
        if (!categories.isAbsent())
            reading.set("categories", categories);
        if (!game.isAbsent())
            reading.set("element_id", game);
        EXPECT_EQ(server.call("ugc.get", reading)["data"]["states"].size(), states) << choosing;
    }
}

// A state that an earlier version kept with half of a surrogate pair in one definition, which it took from JSON, stays
// as it was, and another definition of it is saved beside it, or the state saved again; what is sent with half of a
// pair is still refused.
TEST_F(GatewayServer, WhatAnEarlierVersionKeptOfAStateBlocksNoSaveOfTheRest) {
    const Value child = newChild(newAccount("ann@example.org"));
    server.stop();
    gateway::Database(server.dataFolder() + "/gateway.sqlite")
        .run("INSERT INTO state (account_id, profile_id, uid, record) SELECT account_id, id, 's', ? FROM profile",
             {R"({"uid":"s","hash":"h","note":"\ud800y","definitions":[{"uid":"half","hash":"h1","data":"\ud800x"},)"
              R"({"uid":"whole","hash":"h2","data":1}],"updated_at":"2026-01-01 10:00:00"})"});
    server.start();
    const Value token = child["access_token"];
    EXPECT_EQ(
        data("ugc.saveStateDefinition", {{"access_token", token}, {"uid", "whole"}, {"data", 2}})["state_definition"],
        Value::record({{"uid", "whole"}, {"hash", "h2"}, {"data", 2}}));
    EXPECT_EQ(refusal("ugc.saveStateDefinition",
                      {{"access_token", token}, {"uid", "whole"}, {"data", QString(QChar(0xDC00))}}),
              gateway::Refusal::INVALID_REQUEST);
    const Value definitions = data("ugc.get", {{"access_token", token}})["states"].at(0)["definitions"];
    EXPECT_EQ(definitions.at(0)["data"].toText(), QString(QChar(0xD800)) + "x");
    EXPECT_EQ(definitions.at(1), Value::record({{"uid", "whole"}, {"hash", "h2"}, {"data", 2}}));

    // The state saved again whole: what the save does not send stays as it was kept.
    const Value again = Value::record({{"access_token", token},
                                       {"uid", "s"},
                                       {"definitions", Value::list({Value::record({{"uid", "whole"}, {"data", 3}})})}});
    EXPECT_TRUE(server.call("ugc.saveState", again)["data"]["state"].isRecord());
    const Value state = data("ugc.get", {{"access_token", token}})["states"].at(0);
    EXPECT_EQ(state["note"].toText(), QString(QChar(0xD800)) + "y");
    EXPECT_EQ(state["definitions"], Value::list({Value::record({{"uid", "whole"}, {"hash", "h2"}, {"data", 3}})}));
}

// A client that stops sending, or sends too slowly, is cut while others are answered, and told why: a body that comes
// on after its time is refused for that however late the gateway finds its last byte, and one refused as it came is
// told that refusal once its time is up.
TEST_F(GatewayServer, SilentAndTricklingClientsAreCutWhileOthersAreAnswered) {
    RawClient silent(server.address());
    RawClient stalled(server.address());
    stalled.send("POST /account/saveData HTTP/1.1\r\nHost: x\r\nContent-Length: 1073741824\r\n\r\n" +
                 QByteArray(1 << 20, ' '));
    // A body that would take minutes to come, its bytes so close together that one may come at any moment, also just
    // after its time is up and before the gateway looks at the time without it.
    RawClient trickling(server.address());
    trickling.send("POST /account/saveData HTTP/1.1\r\nHost: x\r\nContent-Length: 1048576\r\n\r\n");
    int sent = 0;
    int answered = 0;
    while (!answersWithin(trickling.socket(), 0) && trickling.send(" ") == 1) {
        if (++sent % 1000 == 0)
            answered += statusOf({server.address() + "/privacy"}) == 200;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    EXPECT_LT(sent, 1 << 20);
    const QByteArray timedOut = trickling.receive();
    EXPECT_TRUE(timedOut.startsWith("HTTP/1.1 408")) << timedOut.toStdString();
    const QByteArray refused = stalled.receive();
    EXPECT_TRUE(refused.startsWith("HTTP/1.1 413")) << refused.toStdString();
    EXPECT_TRUE(silent.isClosed());
    EXPECT_EQ(answered, sent / 1000);
    EXPECT_GT(answered, 0);
}

// A body whose bytes come on past its time is refused for that even when, as the gateway looks again, more of them
// wait than it reads at once: the gateway is stopped until the time is up, while the rest of the body, which would make
// it whole, is sent. A connection that has taken in much at once takes in that much again while no one reads it.
TEST_F(GatewayServer, ABodyWhoseBytesWaitPastItsTimeIsRefused) {
    QByteArray request = jsonRequest("market.get", Value::record(), QByteArray(8 << 20, ' '));
    request.replace("Connection: close\r\n", "Connection: close\r\nExpect: 100-continue\r\n");
    const qsizetype head = request.indexOf("\r\n\r\n") + 4;
    RawClient late(server.address());
    ASSERT_EQ(late.send(request.first(head)), std::size_t(head));
    // Once the gateway has read the head, the body's time has begun.
    const QByteArray continued = "HTTP/1.1 100 Continue\r\n\r\n";
    QByteArray told(continued.size(), 0);
    ASSERT_EQ(::recv(late.socket(), told.data(), told.size(), MSG_WAITALL), continued.size());
    const qsizetype early = request.size() - (1 << 20);
    ASSERT_EQ(late.send(request.sliced(head, early - head)), std::size_t(early - head));
    const auto process = pid_t(server.processId());
    ASSERT_EQ(::kill(process, SIGSTOP), 0);
    std::this_thread::sleep_for(gateway::REQUEST_TIME + std::chrono::milliseconds(500));
    const ssize_t waiting = ::send(late.socket(), request.constData() + early, std::size_t(request.size() - early),
                                   MSG_DONTWAIT | MSG_NOSIGNAL);
    ::kill(process, SIGCONT);
    late.send(request.sliced(early + std::max<ssize_t>(waiting, 0)));
    const QByteArray answer = late.receive();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 408")) << answer.left(100).toStdString();
}

TEST_F(GatewayServer, ABurstOfSignUpsIsAnsweredInOrderWhileOtherCallsGoOn) {
    // Sixteen times as many as the digests worked out at a time, so that the burst lasts far longer than a thread that
    // answers may be kept waiting for a core on a busy machine, and enough for the pairs below to tell.
    const int count = std::max(64, 16 * usableCores());
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int index = 0; index < count; ++index) {
        clients.push_back(std::make_unique<RawClient>(server.address()));
        clients.back()->send(jsonRequest(
            "account.create",
            Value::record({{"email", QString("f%1@example.org").arg(index)}, {"password", "open sesame"}})));
    }
    clients.push_back(std::make_unique<RawClient>(server.address()));
    clients.back()->send(jsonRequest("market.get", Value::record()));

    // The order in which the answers come.
    std::vector<int> order;
    std::vector<pollfd> polled;
    for (const auto& client : clients)
        polled.push_back({.fd = client->socket(), .events = POLLIN});
    while (order.size() < clients.size() && ::poll(polled.data(), polled.size(), 20'000) > 0) {
        for (std::size_t index = 0; index < polled.size(); ++index) {
            if (polled[index].revents == 0)
                continue;
            EXPECT_TRUE(clients[index]->receive().contains("\"Success\"")) << index;
            order.push_back(int(index));
            polled[index].fd = -1;
        }
    }
    ASSERT_EQ(order.size(), clients.size());
    const auto place = [&](int client) { return std::find(order.begin(), order.end(), client) - order.begin(); };
    EXPECT_LT(place(count), place(count - 1));
    // A thread may lose its place to a later one now and then, and more often on a busy machine; digests worked out
    // all at once would end in about any order, and put half the pairs out of it.
    const int quarter = count / 4;
    int inOrder = 0;
    for (int first = 0; first < quarter; ++first) {
        for (int last = count - quarter; last < count; ++last)
            inOrder += place(first) < place(last);
    }
    EXPECT_GE(inOrder * 10, quarter * quarter * 6);
}

TEST_F(GatewayServer, AKillDuringConcurrentSyncsLosesNoAcknowledgedSave) {
    constexpr int FAMILIES = 8;
    std::vector<Value> children;
    for (int index = 0; index < FAMILIES; ++index)
        children.push_back(newChild(newAccount(QString("f%1@example.org").arg(index))));
    // Counted under the lock, and atomic as well: ThreadSanitizer does not always see the waiting thread take the lock.
    std::array<std::atomic<int>, FAMILIES> acknowledged{};
    std::mutex mutex;
    std::condition_variable progressed;
    std::vector<std::thread> syncing;
    for (int index = 0; index < FAMILIES; ++index) {
        const Value child = children[index];
        const QByteArray request = jsonRequest(
            "progression.sync", Value::record({{"access_token", child["access_token"]},
                                               {"progressions", Value::list({attempt(child, round["hash"], false)})}}));
        // Until the gateway is gone.
        syncing.emplace_back([&, index, request, address = server.address()] {
            while (exchange(address, {request}).contains("\"Success\"")) {
                const std::scoped_lock lock(mutex);
                ++acknowledged[index];
                progressed.notify_all();
            }
        });
    }
    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(progressed.wait_for(lock, std::chrono::minutes(1), [&] {
            return std::all_of(acknowledged.begin(), acknowledged.end(), [](int count) { return count >= 10; });
        }));
    }
    server.stop();
    for (std::thread& thread : syncing)
        thread.join();
    server.start();

    for (int index = 0; index < FAMILIES; ++index) {
        const Value records =
            data("progression.get", {{"access_token", children[index]["access_token"]}})["progressions"];
        ASSERT_EQ(records.size(), 1);
        // One more may have been saved whose answer was lost.
        EXPECT_GE(records.at(0)["nb_attempt"].toInt(), acknowledged[index].load()) << index;
        EXPECT_LE(records.at(0)["nb_attempt"].toInt(), acknowledged[index] + 1) << index;
    }
}

// Reads on a thread of its own, slowly but steadily, about 4 MB a second, until it is told to stop. The gateway writes
// again only once the client has read a good part of what its socket holds, which at this pace takes a fraction of a
// second. It asks the request again on the same connection as soon as each answer's head has come, so that the next
// answer is made while this one is read, and it goes on reading however long the machine takes over what comes
// meanwhile: the connection never waits for a request, nor closes.
class SteadyReader {
public:
    SteadyReader(RawClient& client, QByteArray request) : _client(client), _request(std::move(request)) {
        // The request asked again goes out whole at once, however long its answer takes to be read.
        const int room = 1 << 20;
        setsockopt(_client.socket(), SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
        _reading = std::thread([this] { read(); });
    }
    SteadyReader(const SteadyReader&) = delete;
    ~SteadyReader() { stop(); }

    void stop() {
        _stopped = true;
        if (_reading.joinable())
            _reading.join();
    }

    // Once it has stopped, every answer that it read, the one that it was reading read to its end at once.
    QList<QByteArray> answers() {
        stop();
        const qsizetype reading =
            _answers.back().isEmpty() && _answers.size() > 1 ? _answers.size() - 1 : _answers.size();
        std::array<char, 64 << 10> bytes;
        for (ssize_t count;
             _answers.size() <= reading && (count = ::recv(_client.socket(), bytes.data(), bytes.size(), 0)) > 0;)
            take(bytes.data(), count);
        return _answers.first(reading);
    }

private:
    void read() {
        std::array<char, 16 << 10> bytes;
        while (!_stopped) {
            const ssize_t count = ::recv(_client.socket(), bytes.data(), bytes.size(), 0);
            if (count <= 0)
                return;
            take(bytes.data(), count);
            if (_asked == _answers.size() && answerSize(_answers.back())) {
                _client.send(_request);
                ++_asked;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(count / 4));
        }
    }

    // The bytes read, split between the answers that they end and begin.
    void take(const char* bytes, ssize_t count) {
        _answers.back().append(bytes, count);
        for (std::optional<qsizetype> size; (size = answerSize(_answers.back())) && _answers.back().size() >= *size;) {
            QByteArray next = _answers.back().sliced(*size);
            _answers.back().truncate(*size);
            _answers.append(std::move(next));
        }
    }

    RawClient& _client;
    const QByteArray _request;
    QList<QByteArray> _answers{QByteArray()};
    // How many times the request has been sent, the first time before the reader began.
    qsizetype _asked = 1;
    std::atomic<bool> _stopped = false;
    std::thread _reading;
};

// Out of descriptors, the writer cut to let a new client in is the one whose client has not read for longest, wherever
// it stands among the others: a client that reads slowly but steadily starts its time again with each read, however
// long ago its answer began, and one that stopped reading a while after its answer began counts from then.
TEST_F(GatewayServer, OutOfDescriptorsTheWriterCutIsTheOneWhoseClientHasNotReadForLongest) {
    if (SANITIZED)
        GTEST_SKIP() << "the sanitizer needs descriptors of its own";
    leaveDescriptorsFor(server.processId(), 4);
    // Answers are still coming to the steady client, and to the one that stops, when the new client comes. The steady
    // client's first answer, of some 20 MB, takes it at least 5 s to read: unless the machine is slow, it is still the
    // one being read when the new client comes, long after it began and after the silent client's began.
    const auto keptOpen = [](int calls) { return definitionsPacket(calls).replace("Connection: close\r\n", ""); };
    const auto steady = awaitingLargeAnswer(server.address(), 16 << 10, keptOpen(3000));
    SteadyReader steadyReader(*steady, keptOpen(3000));
    const auto stopping = awaitingLargeAnswer(server.address(), 16 << 10, keptOpen(1000));
    SteadyReader stoppingReader(*stopping, keptOpen(1000));
    const auto silent = awaitingLargeAnswer(server.address(), 4096);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    stoppingReader.stop();
    const auto later = awaitingLargeAnswer(server.address(), 4096);
    // Every client but the steady one has left its answer unread for longer than a writer must before it may be cut.
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));

    const QByteArray answer = newcomersAnswer(server.address());
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(100).toStdString();
    EXPECT_FALSE(isWhole(silent->receive()));
    const struct {
        const char* name;
        QList<QByteArray> answers;
    } others[] = {
        {"steady", steadyReader.answers()}, {"stopping", stoppingReader.answers()}, {"later", {later->receive()}}};
    for (const auto& [name, answers] : others) {
        for (const QByteArray& read : answers)
            EXPECT_TRUE(isWhole(read)) << name << ": " << read.left(300).toStdString();
    }
}

// A writer whose client has left its answer unread for less than a second is not cut, even out of descriptors: the
// new client waits for a descriptor rather than have another's answer cut.
TEST_F(GatewayServer, OutOfDescriptorsNoWriterIsCutWhoseClientHasReadWithinASecond) {
    if (SANITIZED)
        GTEST_SKIP() << "the sanitizer needs descriptors of its own";
    leaveDescriptorsFor(server.processId(), 1);
    const auto reader = awaitingLargeAnswer(server.address(), 4096);
    RawClient newcomer(server.address());
    newcomer.send(
        jsonRequest("account.create", Value::record({{"email", "ann@example.org"}, {"password", "open sesame"}})));
    // The gateway looks for room again and again meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const QByteArray read = reader->receive();
    EXPECT_TRUE(isWhole(read)) << read.left(300).toStdString();
    // Once the reader's connection has closed.
    const QByteArray answer = newcomer.receive();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(100).toStdString();
}

// Clients that each ask for so many calls' answers at once, of some 7 KB a call, with so small a buffer to receive
// into; each has had the first bytes of its answer.
std::vector<std::unique_ptr<RawClient>> askedAtOnce(const QString& address, int clients, int calls, int receiveBuffer) {
    auto asking = sentAtOnce(address, clients, definitionsPacket(calls), receiveBuffer);
    for (const auto& client : asking)
        EXPECT_TRUE(answersWithin(client->socket(), 60'000));
    return asking;
}

// Answers that wait for their readers are counted in the budget with what the heap that made them keeps free, which
// goes back to the system while they wait: the process stays within its budget however many wait, and some of them
// are answered.
TEST_F(GatewayServer, AnswersThatWaitForTheirReadersKeepTheProcessWithinItsBudget) {
    if (SANITIZED)
        GTEST_SKIP() << "the sanitizer's allocator keeps what is freed";
    constexpr int BUDGET = 48;
    restartWithBudget(BUDGET);
    const double idle = resident(server.processId(), "VmRSS:");
    const auto unread = askedAtOnce(server.address(), 12, 1000, 4096);
    // What the reception measures lags behind what the process is resident in, the more so on a busy machine.
    EXPECT_LT(resident(server.processId(), "VmHWM:") - idle, BUDGET * 3 / 2);
    // Well before the answers left unread are given up on, which would free them too.
    EXPECT_LT(residentAbove(server.processId(), idle, BUDGET, std::chrono::seconds(3)), BUDGET);
    // Some are answered, the others told to come back, rather than none answered for what the heap keeps free.
    int answered = 0;
    for (const auto& client : unread) {
        std::array<char, 16> first{};
        answered += ::recv(client->socket(), first.data(), first.size(), 0) > 0 &&
                    std::string_view(first.data(), first.size()).starts_with("HTTP/1.1 200");
    }
    EXPECT_GE(answered, 1);
}

// Memory that this program frees into the heap and that the allocator keeps, as the answers of a burst leave it:
// the process holds it until the heap is trimmed.
class FreeInTheHeap {
public:
    explicit FreeInTheHeap(qint64 bytes) {
        // Small enough to come from the heap rather than be mapped apart.
        constexpr std::size_t PIECE = 32 << 10;
        std::vector<void*> pieces;
        pieces.reserve(std::size_t(bytes) / PIECE + 1);
        for (qint64 made = 0; made < bytes; made += PIECE) {
            pieces.push_back(std::malloc(PIECE));
            std::memset(pieces.back(), 1, PIECE);
        }
        // Above the pieces, so that the heap cannot simply shrink past them once they are freed.
        _top = std::malloc(PIECE);
        for (void* piece : pieces)
            std::free(piece);
    }
    FreeInTheHeap(const FreeInTheHeap&) = delete;
    ~FreeInTheHeap() { std::free(_top); }

private:
    void* _top = nullptr;
};

// The oldest request at work may take all that is held to the limit and its slack, and what the heap keeps free
// counts in that. When it finds no room, the reception must be told, and give that memory back at once: no
// connection wakes it meanwhile, and the request would wait until it is told to come back. Here what is held
// besides the requests stays under half the budget, so that the reception has no reason of its own to look. Twice,
// for the reception is told again only once it has taken the last telling in.
TEST(GatewayProcessMemory, TheOldestRequestFindingNoRoomHasTheReceptionGiveBackWhatTheHeapKeepsFree) {
    if (!gateway::MEASURES_RESIDENT)
        GTEST_SKIP() << "the gateway does not measure what a sanitized process is resident in";
    constexpr qint64 LIMIT = 16 << 20;
    const gateway::Resident resident;
    const GatewayHere server(LIMIT);
    const qint64 start = resident.bytes();
    {
        RawClient warming(server.address());
        warming.send(remotingRequest({{"element.getDefinition", Value::record()}}));
        ASSERT_TRUE(warming.receive().startsWith("HTTP/1.1 200"));
    }
    // An answer of some 4 MB, for which the request asks room for twice as much again as it puts it together:
    // within the limit alone, past the limit and its slack with 6 MiB more held.
    const QByteArray packet =
        remotingRequest(QList<std::pair<QString, Value>>(600, {"element.getDefinition", Value::record()}));
    ASSERT_LT(packet.size(), gateway::Budget::FREE);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        malloc_trim(0);
        const qint64 besides = resident.bytes() - start - gateway::Budget::WARMED;
        const FreeInTheHeap free((6 << 20) - besides);
        const qint64 held = resident.bytes() - start - gateway::Budget::WARMED;
        ASSERT_GT(held, 5 << 20);
        ASSERT_LT(held, 7 << 20);
        RawClient client(server.address());
        client.send(packet);
        const QByteArray answer = client.receive();
        ASSERT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(100).toStdString();
        EXPECT_GT(answer.size(), 4 << 20);
    }
}

// What is freed into the heap goes on going back to the system while requests are still answered, however long ago the
// requests held much: the tail of a burst, which holds little, may go on long after that, and its threads end and
// hand their blocks back later still. Here the test frees the memory well past the 3 s that follow the burst, while
// small calls are still answered.
TEST(GatewayProcessMemory, WhatIsFreedWhileRequestsAreStillAnsweredGoesBackLongAfterABurst) {
    if (!gateway::MEASURES_RESIDENT)
        GTEST_SKIP() << "the gateway does not measure what a sanitized process is resident in";
    using namespace std::chrono_literals;
    constexpr double MEBIBYTE = 1 << 20;
    const gateway::Resident resident;
    const GatewayHere server(256 << 20);
    const auto answered = [&](const QByteArray& request) {
        RawClient client(server.address());
        client.send(request);
        const QByteArray answer = client.receive();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(100).toStdString();
        return answer.sliced(answer.indexOf("\r\n\r\n") + 4);
    };
    const Value signUp = Value::record({{"email", "ann@example.org"}, {"password", "open sesame"}});
    const Value account =
        parseJson(answered(jsonRequest("account.create", signUp)))["execution"]["data"]["access_token"];
    for (const auto& client : sentAtOnce(server.address(), 16, savingEmptyLists(account, 300'000)))
        EXPECT_TRUE(client->receive().startsWith("HTTP/1.1 "));
    const auto burstEnded = std::chrono::steady_clock::now();
    const QByteArray small = jsonRequest("market.get", Value::record());
    const auto callUntil = [&](std::chrono::steady_clock::time_point until) {
        while (std::chrono::steady_clock::now() < until) {
            answered(small);
            std::this_thread::sleep_for(250ms);
        }
    };
    callUntil(burstEnded + 4500ms);

    // What is freed may go back before it is measured at all; held so long, it would stay for good.
    const double before = double(resident.bytes()) / MEBIBYTE;
    const FreeInTheHeap free(32 << 20);
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (double(resident.bytes()) / MEBIBYTE - before >= 8 && std::chrono::steady_clock::now() < deadline)
        callUntil(std::chrono::steady_clock::now() + 1ms);
    EXPECT_LT(double(resident.bytes()) / MEBIBYTE - before, 8);
}

// The threads that a burst started end once they have been idle a while, and what they held goes back with them: their
// stacks, which reading deeply nested values takes far down, and the blocks that each kept for itself. Texts of many
// lengths leave each thread a few freed blocks of every size, spread over pages that the heap can give back only once
// the thread has ended and handed its blocks back, long after a short burst: about 40 MiB for 200 threads.
TEST_F(GatewayServer, WhatTheThreadsOfABurstHeldGoesBackOnceTheyAreIdle) {
    if (SANITIZED)
        GTEST_SKIP() << "the sanitizer's allocator keeps what is freed";
    // So that no body waits for room, however slowly the machine answers, and all come in one burst: clients told to
    // come back would come as a second, smaller burst, after the first one's threads have ended.
    const Value account = restartWithBudget(1024);
    Value nested = Value::list();
    for (int depth = 1; depth < 1000; ++depth)
        nested = Value::list({nested});
    const Value texts = Value::list();
    for (int index = 0; index < 3000; ++index)
        texts.append(QString(1 + index * 37 % 900, QChar('a' + index % 26)));
    for (const auto& [name, metadata] : {std::pair{"texts of many lengths", texts}, {"deeply nested lists", nested}}) {
        SCOPED_TRACE(name);
        const QByteArray request =
            jsonRequest("account.saveData",
                        Value::record({{"access_token", account}, {"metadata", Value::record({{"saved", metadata}})}}));
        const double idle = resident(server.processId(), "VmRSS:");
        const QList<QByteArray> answers = answersComingBackAsTold(server.address(), 200, request);
        EXPECT_EQ(answers.size(), 200);
        for (const QByteArray& answer : answers)
            EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(200).toStdString();
        EXPECT_LT(residentAbove(server.processId(), idle, 8), 8);
    }
}

}  // namespace
}  // namespace tidewheel
