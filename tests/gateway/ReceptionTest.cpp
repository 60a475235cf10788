// On loopback the gateway reads faster than any client sends, so only a client that always has more to send shows what
// one turn reads.
#include "core/net/Amf.h"
#include "gateway/Answerer.h"
#include "gateway/Catalogue.h"
#include "gateway/Connection.h"
#include "gateway/Gateway.h"
#include "gateway/HttpServer.h"
#include "support/core/RuntimeTest.h"

#include <sys/socket.h>

#include <gtest/gtest.h>

#include <map>
#include <thread>

namespace tidewheel::gateway {
namespace {

// A client that sends `start`, then `filler` over and over, faster than the gateway reads: every read is whole. It
// gives up after MOST bytes, so that a reading that never stops ends.
class EndlessClient {
public:
    EndlessClient(std::string start, std::string filler) : _start(std::move(start)), _filler(std::move(filler)) {}

    ssize_t operator()(char* bytes, std::size_t size) {
        if (_sent >= MOST) {
            errno = EAGAIN;
            return -1;
        }
        for (std::size_t index = 0; index < size; ++index, ++_sent)
            bytes[index] = _sent < _start.size() ? _start[_sent] : _filler[(_sent - _start.size()) % _filler.size()];
        return ssize_t(size);
    }

    // What the gateway has taken off the socket.
    std::size_t sent() const { return _sent; }

    static constexpr std::size_t MOST = 16 << 20;

private:
    const std::string _start;
    const std::string _filler;
    std::size_t _sent = 0;
};

TEST(GatewayReception, ATurnReadsNoFurtherThanOneRequestAndNoMoreThanASlice) {
    const std::string request = "GET /privacy HTTP/1.1\r\nHost: x\r\n\r\n";
    const struct {
        const char* client;
        std::string start;
        std::string filler;
        int reads;
        Connection::Progress progress;
        const Rejection* refusal;
    } cases[] = {
        {"an endless head", "GET / HTTP/1.1\r\nX-Endless: ", "a", 1, Connection::Progress::Whole, &LARGE_HEAD},
        {"an endless address", "GET /", "a", 1, Connection::Progress::Whole, &LONG_ADDRESS},
        {"requests sent on and on", request, request, 1, Connection::Progress::Whole, nullptr},
        {"a large body", "POST /amf/ HTTP/1.1\r\nContent-Length: 8000000\r\n\r\n", "a", READS_AT_A_TIME,
         Connection::Progress::Partial, nullptr},
    };
    for (const auto& [client, start, filler, reads, progress, refusal] : cases) {
        SCOPED_TRACE(client);
        Budget budget(qint64(DEFAULT_MEMORY_LIMIT), nullptr);
        Connection connection(-1, budget);
        EndlessClient sending(start, filler);
        EXPECT_TRUE(readSlice(connection, std::ref(sending)));
        EXPECT_EQ(sending.sent(), reads * READ_SIZE);
        EXPECT_EQ(connection.progress(), progress);
        ASSERT_TRUE(connection.framing);
        EXPECT_EQ(connection.framing->refusal, refusal);
    }
}

// Memory is taken back from a body that comes, and the client is told to come back once it has sent it.
TEST(GatewayReception, ABodyRefusedWhileItComesIsDroppedAndAnsweredOnceItHasCome) {
    Budget budget(qint64(DEFAULT_MEMORY_LIMIT), nullptr);
    Connection connection(-1, budget);
    const std::string body(1'000'000, 'a');
    connection.receive("POST /amf/ HTTP/1.1\r\nContent-Length: 4000000\r\n\r\n");
    connection.receive(body);
    ASSERT_EQ(connection.progress(), Connection::Progress::Partial);
    ASSERT_TRUE(connection.isReceivingBody());
    EXPECT_GE(connection.held(), 4'000'000);

    connection.refuseBody(UNAVAILABLE);
    EXPECT_LT(connection.held(), 64 << 10);
    EXPECT_FALSE(connection.isReceivingBody());
    connection.receive(body);
    connection.receive(body);
    EXPECT_EQ(connection.progress(), Connection::Progress::Partial);
    // The rest of the body, and the start of a request after it, which is never read.
    connection.receive(body);
    connection.receive("GET / HTTP/1.1\r\n\r\n");
    ASSERT_EQ(connection.progress(), Connection::Progress::Whole);
    connection.takeRequest();
    EXPECT_EQ(connection.refusal, &UNAVAILABLE);
    EXPECT_TRUE(connection.closeAfter);
    EXPECT_LT(connection.held(), 64 << 10);
}

// Clients refused together are told to come back at times spread over 1 to 4 s, so that they do not all come back at
// once, on any thread.
TEST(GatewayReception, ClientsToldToComeBackAreToldTimesSpreadApart) {
    std::map<std::string, int> told;
    std::mutex mutex;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread)
        threads.emplace_back([&] {
            for (int count = 0; count < 100; ++count) {
                const std::string seconds = retryAfter();
                const std::scoped_lock lock(mutex);
                ++told[seconds];
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const char* const seconds : {"1", "2", "3", "4"})
        EXPECT_GE(told[seconds], 40) << seconds;
    EXPECT_EQ(told.size(), 4u);
}

class GatewayAnswerer : public RuntimeTest {};

// A request being answered is at work in the budget's order: the oldest, when none came before it, which may go past
// the limit into the slack while others hold the rest, as answers that wait for their readers do.
TEST_F(GatewayAnswerer, ARequestBeingAnsweredTakesItsPlaceInTheOrder) {
    constexpr qint64 MIB = 1 << 20;
    Budget budget(32 * MIB, nullptr);
    Account written(budget);
    std::string held;
    {
        const Charging charging(&written);
        held.assign(std::size_t(budget.limit() - MIB / 2), 'x');
    }
    QList<Amf::Message> calls;
    const Value parameters = Value::record({{"application_key", Catalogue().applicationKey()}});
    for (int count = 0; count < 50; ++count)
        calls.append({"element.getDefinition", QString("/%1").arg(count + 1), Value::list({parameters})});
    const QByteArray body = Amf::encodePacket({{}, calls});
    const std::string head =
        "POST /amf/ HTTP/1.1\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";

    int sockets[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    std::string answer;
    std::thread reading([&] {
        std::array<char, 64 << 10> bytes;
        for (ssize_t count; (count = ::recv(sockets[1], bytes.data(), bytes.size(), 0)) > 0;)
            answer.append(bytes.data(), std::size_t(count));
        ::close(sockets[1]);
    });
    Gateway gateway(":memory:");
    Answerer answerer(gateway);
    {
        Connection connection(sockets[0], budget);
        const Charging charging(&connection.account);
        RequestStream stream(connection, {head + body.toStdString(), head.size()});
        answerer.answer(connection, stream);
    }
    reading.join();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer.substr(0, 100);
    EXPECT_GT(answer.size(), std::size_t(MIB / 4));
    const Charging charging(&written);
    held = {};
    held.shrink_to_fit();
}

}  // namespace
}  // namespace tidewheel::gateway
