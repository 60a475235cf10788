/*
 * Runs the URL loader and the remoting connection against an HTTP server on the loopback. The
 * loading tests share one loader and a recorder of its final events, while each remoting test sets
 * up its own server and makes up the answers. The tests wait until a condition holds, and the
 * loader's time limit is reached by moving the test's clock.
 */
#include "core/io/Files.h"
#include "core/net/RemotingConnection.h"
#include "core/net/UrlLoader.h"
#include "support/core/LoopbackServer.h"
#include "support/core/RuntimeTest.h"

namespace tidewheel {
namespace {

using testing::ElementsAre;

class Loading : public RuntimeTest {
protected:
    // Loads the address and gives the content or, after a failure, the text of the error. Old
    // events are dropped first, so that the wait can end only on one heard since, and none may
    // come before load has returned.
    QString outcomeOf(const QString& address) {
        outcomes.clear();
        loader->load(address);
        EXPECT_EQ(outcomes.count(), 0) << "nothing is heard inside the call";
        EXPECT_TRUE(until([&] { return outcomes.count() > 0; }));
        return outcomes.last().type() == Event::COMPLETE ? loader->text() : outcomes.last<ErrorEvent>().text();
    }

    // Members are destroyed in reverse order: the recorder goes before the loader it listens to,
    // and the loader before the server.
    LoopbackServer server;
    Ref<UrlLoader> loader = make<UrlLoader>();
    EventRecorder outcomes{loader, {Event::COMPLETE, ErrorEvent::IO_ERROR}};
};

TEST_F(Loading, EndsInContentOrAFailure) {
    ASSERT_TRUE(Files::write(Files::storageFolder() + "/note", "local"));
    EXPECT_EQ(outcomeOf("app-storage:/note"), "local");
    EXPECT_EQ(outcomeOf("/missing"), "Cannot read /missing");
    EXPECT_EQ(outcomeOf(LoopbackServer::deadAddress()), "HTTP: Failed (ConnectionRefusedError)");

    const EventRecorder notices(loader, {Event::OPEN, HttpStatusEvent::HTTP_STATUS, ProgressEvent::PROGRESS});
    server.setHandler([](const HttpExchange& exchange) { exchange.answer("remote"); });
    EXPECT_EQ(outcomeOf(server.address()), "remote");
    // The recorder was made after the earlier loads, so its second event is the status, just after
    // the opening, and the last progress counts the 6 bytes of "remote".
    EXPECT_EQ(notices.at<HttpStatusEvent>(1).status(), 200);
    EXPECT_EQ(notices.last<ProgressEvent>().bytesLoaded(), 6);

    server.setHandler([](const HttpExchange& exchange) { exchange.answer("gone", 404); });
    EXPECT_EQ(outcomeOf(server.address()), "HTTP: Status 404");
    server.setHandler([](const HttpExchange& exchange) { exchange.drop(); });
    EXPECT_EQ(outcomeOf(server.address()), "HTTP: Failed (RemoteHostClosedError)");
}

TEST_F(Loading, AStallTimesOutAndAClosedLoadIsSilent) {
    loader->load(server.address());
    // The server has no handler and leaves the request unanswered. The clock moves only once the
    // request has arrived, so that it is the answer that is late.
    ASSERT_TRUE(until([&] { return server.requests().size() == 1; }));
    clock().skip(60'000);
    EXPECT_THAT(outcomes.types(), ElementsAre(ErrorEvent::IO_ERROR));

    loader->load(server.address());
    loader->close();
    // Twice the time that ended the first load. The count of 1 is the error from before, since
    // only outcomeOf clears the recorder.
    advance(120'000);
    EXPECT_EQ(outcomes.count(), 1);
}

// Qt's HTTP layer sends a request again when its connection closes before an answer, but the server may have acted on
// it already.
TEST_F(Loading, APostWhoseConnectionClosesUnansweredFailsAndGoesOutOnce) {
    server.setHandler([](const HttpExchange& exchange) { exchange.hangUp(); });
    loader->load({server.address(), "once", "text/plain"});
    ASSERT_TRUE(until([&] { return outcomes.count() > 0; }));
    settle();
    ASSERT_EQ(outcomes.count(), 1);
    EXPECT_EQ(outcomes.last<ErrorEvent>().text(), "HTTP: Failed (RemoteHostClosedError)");
    EXPECT_EQ(server.requests().size(), 1);
}

using Remoting = RuntimeTest;

TEST_F(Remoting, CallsOfOneTurnShareARequestAndGetTheirOwnAnswers) {
    LoopbackServer server([](const HttpExchange& exchange) {
        // The second call is answered first, yet the first call's handler has to be heard first
        // below. The number in a target tells which call an answer belongs to.
        exchange.answer(Amf::encodePacket({.messages = {{"/2/onStatus", {}, "fault"}, {"/1/onResult", {}, "result"}}}));
    });
    const auto connection = make<RemotingConnection>(server.address());
    QList<Value> heard;
    const auto hear = [&](const Value& value) { heard.append(value); };
    connection->setHeader({"key", "old"});
    connection->setHeader({"key", "new"});
    connection->call("first", 1, {.onResult = hear});
    connection->call("second", 2, {.onFault = hear});
    ASSERT_TRUE(until([&] { return heard.size() == 2; }));

    EXPECT_THAT(heard, ElementsAre("result", "fault"));
    ASSERT_EQ(server.requests().size(), 1);
    const Amf::Packet sent = server.requests()[0].packet();
    EXPECT_THAT(sent.headers, ElementsAre(testing::Field(&Amf::Header::value, "new")));
    EXPECT_EQ(sent.messages.at(1).target, "second");
}

TEST_F(Remoting, ARequestThatFailsAsAWholeIsAFailedCall) {
    // An error status, a body that cannot be read, and a readable packet with no answer to the
    // call: each must end in the same code and differ in the description.
    const std::tuple<QByteArray, int, QString> cases[] = {
        {"busy", 503, "HTTP: Status 503"},
        {"<html>", 200, "AMF: not a remoting packet"},
        {Amf::encodePacket({}), 200, "A call was left unanswered"},
    };
    for (const auto& answer : cases) {
        LoopbackServer server([&](const HttpExchange& exchange) { exchange.answer(get<0>(answer), get<1>(answer)); });
        const auto connection = make<RemotingConnection>(server.address());
        const EventRecorder reports(connection, {NetStatusEvent::NET_STATUS});
        connection->call("any", nullptr, {});
        ASSERT_TRUE(until([&] { return reports.count() == 1; }));
        EXPECT_EQ(reports.last<NetStatusEvent>().info()["code"], "NetConnection.Call.Failed");
        EXPECT_EQ(reports.last<NetStatusEvent>().info()["description"], get<2>(answer));
    }
}

// The gateway never sends XML, but an answer that holds it, in either of its types, is read with it as a text.
TEST_F(Remoting, XmlInAnAnswerIsReadAsAText) {
    for (const char* marker : {"0B", "07"}) {
        SCOPED_TRACE(marker);
        // The marker is the one byte in which the two packets differ.
        const QByteArray answer =
            QByteArray::fromHex(QByteArray("0003 0000 0001 000B 2F312F6F6E526573756C74 0004 6E756C6C FFFFFFFF 11") +
                                marker + "09 3C612F3E");
        LoopbackServer server([&](const HttpExchange& exchange) { exchange.answer(answer); });
        const auto connection = make<RemotingConnection>(server.address());
        const EventRecorder failures(connection, {NetStatusEvent::NET_STATUS});
        Value heard;
        connection->call("any", nullptr, {.onResult = [&](const Value& value) { heard = value; }});
        // A failure ends the wait too, so that its description is reported rather than a wait that
        // ran out.
        ASSERT_TRUE(until([&] { return !heard.isAbsent() || failures.count() > 0; }));
        ASSERT_EQ(failures.count(), 0) << failures.last<NetStatusEvent>().info()["description"].toText().toStdString();
        EXPECT_EQ(heard, "<a/>");
    }
}

}  // namespace
}  // namespace tidewheel
