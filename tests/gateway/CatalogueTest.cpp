/*
 * Stores an account, a child profile, one completed round and one reward through the gateway, then
 * posts a packet of eight reads and one plain JSON read from a single thread to get reference
 * bytes. Eight threads then post the same two requests to the same gateway and compare each body
 * with those bytes. The saves have to come before the reference is taken, and the test saves
 * nothing after it.
 */
#include "gateway/Catalogue.h"
#include "core/core/Json.h"
#include "core/net/Amf.h"
#include "gateway/Gateway.h"

#include <gmock/gmock.h>

#include <latch>
#include <thread>

namespace tidewheel {
namespace {

// The calls of many requests share the catalogue's values, and their answers are written out of turn, at once. Fails
// under ThreadSanitizer unless that is safe: every answer is the one that the catalogue gives alone.
TEST(CatalogueAnswers, AreTheSameOnManyThreadsAtOnce) {
    gateway::Gateway gateway(":memory:");
    const gateway::Catalogue catalogue;
    const auto withKey = [&](Value parameters) {
        parameters.set("application_key", catalogue.applicationKey());
        return parameters;
    };
    // Turns an operation into its path, so "account.create" is posted to "/account/create", and
    // returns only the data within the answer's execution.
    const auto call = [&](const QString& operation, const Value& parameters) {
        const QByteArray answer =
            gateway.post('/' + QString(operation).replace('.', '/'), toJson(withKey(parameters))).body;
        return parseJson(answer)["execution"]["data"];
    };
    const Value account =
        call("account.create", Value::record({{"email", "ann@example.org"}, {"password", "open sesame"}}));
    const Value child =
        call("profile.create", Value::record({{"access_token", account["access_token"]}, {"name", "Kit"}}));
    // The child's token, not the account's, so that the saves and the reads below concern the same
    // profile.
    const Value own = Value::record({{"access_token", child["access_token"]}});
    const Value round =
        catalogue.answer("element.getDefinition")["progressions"].at(0)["element_progression_definition"].at(0);
    const Value reward = catalogue.answer("achievement.getDefinition")["achievements"].at(0);
    // Without these two saves the child would have no progression or achievement for the checks on
    // answers 6 and 7 to find.
    call("progression.save",
         Value::record({{"access_token", own["access_token"]}, {"hash", round["hash"]}, {"completed", true}}));
    call("achievement.save", Value::record({{"access_token", own["access_token"]}, {"hash", reward["hash"]}}));

    const Value firstGame = Value::list({catalogue.elements(nullptr).at(0)["element_key"]});
    const QList<std::pair<QString, Value>> reads = {
        {"element.getDefinition", Value::record()},
        {"element.getDefinition", Value::record({{"element_key", firstGame}})},
        {"achievement.getDefinition", Value::record()},
        {"line.getApplicationMetadata", Value::record({{"categories", Value::list({"icon_hd"})}})},
        {"market.getApplicationProperties", Value::record()},
        {"recommendation.profile", own},
        {"progression.get", own},
        {"achievement.get", own},
    };
    QList<Amf::Message> messages;
    // Three of the reads share the record "own", so the key is set on a copy. The messages are
    // numbered from "/1" to "/8".
    for (const auto& [operation, parameters] : reads)
        messages.append(
            {operation, QString("/%1").arg(messages.size() + 1), Value::list({withKey(parameters.shallowCopy())})});
    const QByteArray packet = Amf::encodePacket({{}, messages});
    const QByteArray definitions = toJson(withKey(Value::record()));
    const QByteArray alone = gateway.post("/amf/", packet).body;
    const QByteArray definitionsAlone = gateway.post("/element/getDefinition", definitions).body;
    const QList<Amf::Message> answers = Amf::decodePacket(alone).messages;
    // Stops the test here on a mismatch, since the fixed indexes below need all eight answers.
    ASSERT_EQ(answers.size(), reads.size());
    // Threads that all got the same error would still match the reference, so each answer must
    // first be a success.
    for (qsizetype index = 0; index < answers.size(); ++index)
        EXPECT_EQ(answers[index].value["type"], "Success") << reads[index].first.toStdString();
    // The child's progress and rewards carry the catalogue's round and reward.
    EXPECT_EQ(answers[6].value["execution"]["data"]["progressions"].at(0)["_element_progression"], round);
    EXPECT_EQ(answers[7].value["execution"]["data"]["achievements"].at(0)["element_achievement"], reward);

    // The count must equal the number of threads: each waits until all eight have arrived, so that
    // their first posts overlap.
    std::latch ready(8);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 8; ++thread) {
        threads.emplace_back([&] {
            ready.arrive_and_wait();
            for (int repeat = 0; repeat < 5; ++repeat) {
                // Compared as a plain condition, so a failure does not print both bodies.
                EXPECT_TRUE(gateway.post("/amf/", packet).body == alone);
                EXPECT_TRUE(gateway.post("/element/getDefinition", definitions).body == definitionsAlone);
            }
        });
    }
    // The threads use the gateway, the packet and the reference bytes by reference, so they must
    // end before these go out of scope.
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace
}  // namespace tidewheel
