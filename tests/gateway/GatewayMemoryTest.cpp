#include "core/core/Json.h"
#include "core/core/Meter.h"
#include "core/net/Amf.h"
#include "gateway/Catalogue.h"
#include "gateway/Database.h"
#include "gateway/Gateway.h"
#include "gateway/Heap.h"
#include "gateway/Share.h"
#include "gateway/StoredJson.h"
#include "support/core/RuntimeTest.h"

#include <QTemporaryDir>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <mutex>
#include <numeric>
#include <span>
#include <thread>
#include <vector>

namespace tidewheel {
namespace {

// How long a test waits for what comes at once unless the gateway is at fault: longer than a busy machine, with the
// sanitizers, could take.
constexpr std::chrono::seconds EVENTUALLY(60);

// Stops the request that it is given to once it has been checked a number of times, until it is let go. Meanwhile it
// gives up its place at the processor, as a request's check that waits for room does, unless it is told to keep it, as
// a request that works on does.
class HoldingMeter final : public Meter {
public:
    explicit HoldingMeter(int checks, bool keepsItsPlace = false) : _checks(checks), _keepsItsPlace(keepsItsPlace) {}

    void check(qint64) override {
        std::unique_lock lock(_mutex);
        if (_reached || --_checks > 0)
            return;
        _reached = true;
        _changed.notify_all();
        std::optional<gateway::Share::Away> away;
        if (!_keepsItsPlace)
            away.emplace();
        _changed.wait(lock, [this] { return _released; });
    }

    // Whether the request was stopped within a few seconds.
    bool awaitReached() {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, EVENTUALLY, [this] { return _reached; });
    }

    void release() {
        const std::scoped_lock lock(_mutex);
        _released = true;
        _changed.notify_all();
    }

private:
    int _checks;
    const bool _keepsItsPlace;
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _reached = false;
    bool _released = false;
};

// Refuses whatever would make more than so much at once.
class NarrowMeter final : public Meter {
public:
    explicit NarrowMeter(qint64 most) : _most(most) {}

    void check(qint64 coming) override {
        if (coming > _most)
            throw gateway::OverBudget(true);
    }

private:
    const qint64 _most;
};

// Refuses from a given check on.
class RefusingMeter final : public Meter {
public:
    explicit RefusingMeter(int passing) : _passing(passing) {}

    void check(qint64) override {
        if (--_passing < 0)
            throw gateway::OverBudget(true);
    }

private:
    int _passing;
};

// Lets every check through, and keeps no room: as a budget that, having waited, finds none for an answer.
class NoRoomForAnswers final : public Meter {
public:
    void check(qint64) override {}
    void keep(qint64) override { throw gateway::OverBudget(true); }
};

// Counts its checks, and refuses none; another thread may read the count.
class CountingMeter final : public Meter {
public:
    void check(qint64) override { ++checks; }

    std::atomic<int> checks = 0;
};

// Records, of the checks that ask for room for something about to be made, what each asked for and what the request
// held at the time; it refuses none.
class RecordingMeter final : public Meter {
public:
    struct Asked {
        qint64 coming;
        qint64 held;
    };

    explicit RecordingMeter(const gateway::Account& account) : _account(account) {}

    void check(qint64 coming) override {
        if (coming > 0 && _count < _asked.size())
            _asked[_count++] = {coming, _account.held()};
    }

    // Recorded without allocating, which would be counted.
    std::span<const Asked> asked() const { return {_asked.data(), _count}; }

private:
    const gateway::Account& _account;
    std::array<Asked, 8> _asked{};
    std::size_t _count = 0;
};

QByteArray bigEndian(quint32 number, int bytes) {
    QByteArray written;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        written.append(char(number >> shift));
    return written;
}

// The variable length of AMF3, in its four bytes.
QByteArray variableLength(quint32 number) {
    const char bytes[] = {char(0x80 | (number >> 22)), char(0x80 | ((number >> 15) & 0x7f)),
                          char(0x80 | ((number >> 8) & 0x7f)), char(number)};
    return QByteArray(bytes, sizeof bytes);
}

// Every reader of a request asks for room for a long text before it makes it, and for as much as the text then takes.
TEST(GatewayMemoryReaders, EachAsksForRoomForALongTextBeforeItIsMade) {
    constexpr quint32 LENGTH = 1 << 20;
    const QByteArray letters(LENGTH, 'x');
    const QByteArray accented = "\xc3\xa9" + letters.sliced(2);
    QByteArray inPacket("\x00\x03\x00\x00\x00\x01\x00\x01"
                        "a\x00\x02/1\xff\xff\xff\xff\x0c",
                        18);
    inPacket += bigEndian(LENGTH, 4) + letters;
    const auto json = [](const QByteArray& json, Meter* meter) { return parseJson(json, meter); };
    const auto remoting = [](const QByteArray& amf, Meter* meter) { return Amf::decode(amf, meter); };
    // As the client reads it: the gateway refuses XML by its type.
    const auto xml = [](const QByteArray& amf, Meter* meter) { return Amf::decode(amf, meter, Amf::Xml::AsText); };
    const auto oldEncoding = [](const QByteArray& amf, Meter* meter) {
        return Amf::decodePacket(amf, meter).messages.at(0).value;
    };
    const struct {
        const char* text;
        QByteArray bytes;
        std::function<Value(const QByteArray&, Meter*)> read;
    } cases[] = {
        {"a JSON text", '"' + letters + '"', json},
        {"a JSON text that begins with a letter beyond ASCII", '"' + accented + '"', json},
        {"a JSON text that ends with a letter beyond ASCII", '"' + letters.sliced(2) + "\xc3\xa9\"", json},
        {"a JSON text with escapes", '"' + QByteArray("\\n").repeated(LENGTH / 2) + '"', json},
        {"an AMF3 text", '\x06' + variableLength(LENGTH << 1 | 1) + accented, remoting},
        {"an AMF3 XML text", '\x0b' + variableLength(LENGTH << 1 | 1) + letters, xml},
        {"an AMF3 XML document", '\x07' + variableLength(LENGTH << 1 | 1) + letters, xml},
        {"a long text in the old encoding", inPacket, oldEncoding},
    };
    for (const auto& [text, bytes, read] : cases) {
        SCOPED_TRACE(text);
        gateway::Budget budget(qint64(1) << 40, nullptr);
        gateway::Account account(budget);
        RecordingMeter meter(account);
        qint64 took = 0;
        qsizetype length = 0;
        {
            const gateway::Charging charging(&account);
            const Value value = read(bytes, &meter);
            took = account.takePeak();
            length = value.toText().size();
        }
        EXPECT_GT(length, LENGTH / 2 - 1);
        EXPECT_EQ(meter.asked().size(), 1U);
        if (meter.asked().empty())
            continue;
        const RecordingMeter::Asked asked = meter.asked().front();
        EXPECT_LT(asked.held, 64 << 10);
        // The allocator rounds a large block up to whole pages.
        EXPECT_GE(asked.coming + 8192, took);
    }
}

// Records how far the request grew past what it held and asked for at one check by the next.
class WatchingMeter final : public Meter {
public:
    explicit WatchingMeter(const gateway::Account& account) : _account(account) {}

    void check(qint64 coming) override {
        const qint64 held = _account.held();
        unasked = std::max(unasked, held - _expected);
        _expected = held + coming;
    }

    qint64 unasked = 0;

private:
    const gateway::Account& _account;
    qint64 _expected = 0;
};

// A list of many small values takes a block twice its size each time it grows, and so do a record's members as they
// are read: every reader asks for room for it first, so that the list never takes more at once than was asked for.
TEST(GatewayMemoryReaders, EachAsksForRoomBeforeAListGrows) {
    constexpr quint32 COUNT = 2'000'000;
    QByteArray inPacket("\x00\x03\x00\x00\x00\x01\x00\x01"
                        "a\x00\x02/1\xff\xff\xff\xff\x0a",
                        18);
    inPacket += bigEndian(COUNT, 4) + QByteArray(COUNT, '\x05');
    QByteArray record = "{";
    for (quint32 number = 0; number < COUNT / 4; ++number)
        record += (number ? ",\"" : "\"") + QByteArray::number(1'000'000 + number) + "\":0";
    const auto json = [](const QByteArray& json, Meter* meter) { return parseJson(json, meter); };
    const struct {
        const char* list;
        QByteArray bytes;
        std::function<Value(const QByteArray&, Meter*)> read;
        int count;
    } cases[] = {
        {"in JSON", '[' + QByteArray("null,").repeated(COUNT - 1) + "null]", json, int(COUNT)},
        {"in AMF3", '\x09' + variableLength(COUNT << 1 | 1) + '\x01' + QByteArray(COUNT, '\x01'),
         [](const QByteArray& amf, Meter* meter) { return Amf::decode(amf, meter); }, int(COUNT)},
        {"in the old encoding", inPacket,
         [](const QByteArray& amf, Meter* meter) { return Amf::decodePacket(amf, meter).messages.at(0).value; },
         int(COUNT)},
        {"of a JSON record's members", record + '}', json, int(COUNT / 4)},
    };
    for (const auto& [list, bytes, read, count] : cases) {
        SCOPED_TRACE(list);
        gateway::Budget budget(qint64(1) << 40, nullptr);
        gateway::Account account(budget);
        WatchingMeter meter(account);
        const gateway::Charging charging(&account);
        const Value value = read(bytes, &meter);
        EXPECT_EQ(value.isRecord() ? int(value.members().size()) : value.size(), count);
        EXPECT_LT(meter.unasked, 1 << 20);
    }
}

// A record read from JSON has its members in order, and is written without sorting them again: the list of members,
// which the record shares, is not copied, so that writing takes no block of the record's size that it did not ask for.
TEST(GatewayMemoryReaders, ARecordInOrderIsWrittenWithoutCopyingItsMembers) {
    constexpr int COUNT = 500'000;
    QByteArray json = "{";
    for (int number = 0; number < COUNT; ++number)
        json += (number ? ",\"" : "\"") + QByteArray::number(1'000'000 + number) + "\":0";
    const Value record = parseJson(json + '}');
    gateway::Budget budget(qint64(1) << 40, nullptr);
    gateway::Account account(budget);
    WatchingMeter meter(account);
    const gateway::Charging charging(&account);
    EXPECT_EQ(toJson(record, &meter), json + '}');
    EXPECT_LT(meter.unasked, qint64(COUNT) * qint64(sizeof(Value::Member)) / 2);
}

QByteArray packet(const QList<Amf::Message>& calls) {
    return Amf::encodePacket({{}, calls});
}

class GatewayMemory : public RuntimeTest {
protected:
    Value parameters() const { return Value::record({{"application_key", gateway::Catalogue().applicationKey()}}); }

    Value registering(const QString& deviceKey) const {
        const Value sent = parameters();
        sent.set("device_key", deviceKey);
        return sent;
    }

    // How often the device has registered, itself included.
    Value registrations(const QString& deviceKey) {
        const auto answer = gateway.post("/device/register", toJson(registering(deviceKey)));
        return parseJson(answer.body)["execution"]["data"]["registration"]["access_counter"];
    }

    gateway::Gateway gateway{":memory:"};
};

// While a large request is read or answered, a small one is answered: the large one is stopped at one of its checks,
// and let go only once the small one has been answered, or has waited far longer than it ever takes.
TEST_F(GatewayMemory, ALargeCallHoldsUpNoSmallOneWhileItIsReadOrAnswered) {
    const Value large = parameters();
    const Value lists = Value::list();
    for (int count = 0; count < 100'000; ++count)
        lists.append(Value::list());
    large.set("ignored", lists);
    QList<Amf::Message> manyAnswers;
    for (int count = 0; count < 400; ++count)
        manyAnswers.append({"element.getDefinition", QString("/%1").arg(count + 1), Value::list({parameters()})});

    const struct {
        const char* name;
        QByteArray body;
    } cases[] = {
        {"a large request", packet({{"market.get", "/1", Value::list({large})}})},
        {"a large answer", packet(manyAnswers)},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        HoldingMeter meter(50'000);
        std::mutex mutex;
        std::condition_variable answered;
        QStringList order;
        const auto done = [&](const QString& which) {
            const std::scoped_lock lock(mutex);
            order.append(which);
            answered.notify_all();
        };
        std::thread largeCall([&] {
            const auto answer = gateway.post("/amf/", body, &meter);
            EXPECT_EQ(answer.status, 200) << answer.body.left(200).toStdString();
            done("large");
        });
        if (!meter.awaitReached()) {
            ADD_FAILURE() << "The large call was never checked";
            meter.release();
            largeCall.join();
            continue;
        }
        std::thread smallCall([&] {
            EXPECT_EQ(gateway.post("/market/get", toJson(parameters())).status, 200);
            done("small");
        });
        QStringList beforeRelease;
        {
            std::unique_lock lock(mutex);
            answered.wait_for(lock, EVENTUALLY, [&] { return !order.isEmpty(); });
            beforeRelease = order;
        }
        meter.release();
        largeCall.join();
        smallCall.join();
        EXPECT_EQ(beforeRelease, QStringList({"small"}));
        EXPECT_EQ(order, QStringList({"small", "large"}));
    }
}

// The answers of a packet's calls are put together, which copies them all, and copied once more to be sent, only once
// there is room for both.
TEST_F(GatewayMemory, APacketsAnswersArePutTogetherOnlyWhenTheWholeFits) {
    QList<Amf::Message> calls;
    for (int count = 0; count < 300; ++count)
        calls.append({"element.getDefinition", QString("/%1").arg(count + 1), Value::list({parameters()})});
    const QByteArray body = packet(calls);
    NarrowMeter wide(64 << 20);
    const auto answer = gateway.post("/amf/", body, &wide);
    EXPECT_EQ(answer.status, 200);
    EXPECT_GT(answer.body.size(), 1 << 20);
    NarrowMeter narrow(answer.body.size() * 3 / 2);
    EXPECT_THROW(gateway.post("/amf/", body, &narrow), gateway::OverBudget);
}

// A call that has changed something is answered whatever the budget, since a client told to come back would make the
// change again: the room for its answer, the last thing asked for, is not asked for.
TEST_F(GatewayMemory, ACallThatChangedSomethingIsAnsweredWithoutRoomForItsAnswer) {
    const struct {
        const char* encoding;
        QString path;
        QByteArray body;
    } cases[] = {
        {"JSON", "/device/register", toJson(registering("tablet"))},
        {"remoting", "/amf/",
         packet({{"device.register", "/1", Value::list({registering("phone")})},
                 {"market.get", "/2", Value::list({parameters()})}})},
    };
    for (const auto& [encoding, path, body] : cases) {
        SCOPED_TRACE(encoding);
        NarrowMeter noRoom(0);
        try {
            EXPECT_EQ(gateway.post(path, body, &noRoom).status, 200);
        } catch (const gateway::OverBudget&) {
            ADD_FAILURE() << "refused";
        }
    }
    EXPECT_EQ(registrations("tablet"), 2);
    EXPECT_EQ(registrations("phone"), 2);
}

// Each call of a packet is checked before it is made: past the budget, a request none of whose calls has changed
// anything is refused whole, and once one has, the calls left fail without being made.
TEST_F(GatewayMemory, NoCallIsMadePastTheBudget) {
    const QByteArray json = toJson(registering("tablet"));
    const QByteArray remoting = packet({{"device.register", "/1", Value::list({registering("phone")})},
                                        {"device.register", "/2", Value::list({registering("watch")})}});
    CountingMeter readingJson;
    parseJson(json, &readingJson);
    CountingMeter readingRemoting;
    Amf::decodePacket(remoting, &readingRemoting);

    // Refused from the check before its call on.
    RefusingMeter beforeTheCall(readingJson.checks);
    EXPECT_THROW(gateway.post("/device/register", json, &beforeTheCall), gateway::OverBudget);
    EXPECT_EQ(registrations("tablet"), 1);

    // Refused from the check before its second call on.
    RefusingMeter beforeTheSecond(readingRemoting.checks + 1);
    const auto answer = gateway.post("/amf/", remoting, &beforeTheSecond);
    ASSERT_EQ(answer.status, 200);
    const QList<Amf::Message> answers = Amf::decodePacket(answer.body).messages;
    ASSERT_EQ(answers.size(), 2);
    EXPECT_TRUE(answers[0].value["execution"]["data"]["registration"].isRecord());
    EXPECT_EQ(answers[1].value["execution"]["error"]["type"], "ServerException");
    EXPECT_EQ(registrations("phone"), 2);
    EXPECT_EQ(registrations("watch"), 1);
}

// A packet of so many calls of the operation, with the account's token.
QByteArray packetOf(int calls, const QString& operation, const Value& parameters) {
    QList<Amf::Message> messages;
    for (int count = 0; count < calls; ++count)
        messages.append({operation, QString("/%1").arg(count + 1), Value::list({parameters})});
    return packet(messages);
}

// Waits, up to 30 s, until a request has been checked so often: it has begun its calls once it has been checked more
// often than reading it takes.
void untilChecked(const std::atomic<int>& checks, int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (checks < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
}

// A gateway whose work out of turn has so many places, as on a machine of so many cores: made on a thread pinned to
// the first so many cores that this one may run on, or none when there are fewer.
std::unique_ptr<gateway::Gateway> gatewayOnCores(int cores) {
    cpu_set_t before;
    sched_getaffinity(0, sizeof before, &before);
    cpu_set_t some;
    CPU_ZERO(&some);
    for (int core = 0; core < CPU_SETSIZE && CPU_COUNT(&some) < cores; ++core) {
        if (CPU_ISSET(core, &before))
            CPU_SET(core, &some);
    }
    if (CPU_COUNT(&some) < cores)
        return nullptr;
    sched_setaffinity(0, sizeof some, &some);
    auto made = std::make_unique<gateway::Gateway>(":memory:");
    sched_setaffinity(0, sizeof before, &before);
    return made;
}

std::unique_ptr<gateway::Gateway> oneCoreGateway() {
    return gatewayOnCores(1);
}

class GatewayTurns : public GatewayMemory {
protected:
    Value signedUp() { return signedUp(gateway); }

    Value signedUp(gateway::Gateway& on) {
        const Value sent = parameters();
        sent.set("email", "ann@example.org");
        sent.set("password", "open sesame");
        const Value account = parseJson(on.post("/account/create", toJson(sent)).body)["execution"]["data"];
        const Value token = parameters();
        token.set("access_token", account["access_token"]);
        return token;
    }

    // How many checks reading the packet takes: each call is checked once more before it is performed.
    static int checksToRead(const QByteArray& body) {
        CountingMeter reading;
        Amf::decodePacket(body, &reading);
        return reading.checks;
    }

    // What became of a request made while another held all but a megabyte of what the oldest may take.
    struct Squeezed {
        bool foundNoRoom = false;
        // The most that was held, the other's included, before the other let go.
        qint64 highest = 0;
        // The most that the request itself held before then.
        qint64 heldByTheRequest = 0;
        qint64 lastLine = 0;
        // Absent when the request was refused whole.
        Value execution;
    };

    // Posts the request at a budget of `limit` while another request holds all but a megabyte of what the oldest may
    // take, which it lets go once the request finds no room, having called `meanwhile`, or once it is done without.
    Squeezed squeezed(qint64 limit, const char* path, const Value& sent, const std::function<void()>& meanwhile = {}) {
        std::atomic<bool> noRoom = false;
        gateway::Budget budget(limit, [&] { noRoom = true; });
        gateway::Account other(budget);
        const qint64 othersBlocks = budget.lastLine() - (1 << 20);
        other.add(othersBlocks);
        noRoom = false;
        budget.acknowledge();
        budget.takeHighest();

        gateway::Account account(budget);
        auto answer = std::async(std::launch::async, [&]() -> Value {
            const gateway::Budget::AtWork atWork(account);
            const gateway::Charging charging(&account);
            try {
                return parseJson(gateway.post(path, toJson(sent), &account).body)["execution"];
            } catch (const gateway::OverBudget&) {
                return {};
            }
        });
        const auto deadline = std::chrono::steady_clock::now() + EVENTUALLY;
        while (!noRoom && answer.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready &&
               std::chrono::steady_clock::now() < deadline) {
        }
        Squeezed squeezed{.foundNoRoom = noRoom,
                          .highest = budget.takeHighest(),
                          .heldByTheRequest = account.takePeak(),
                          .lastLine = budget.lastLine()};
        if (noRoom && meanwhile)
            meanwhile();
        other.add(-othersBlocks);
        budget.wake();
        squeezed.execution = answer.get();
        return squeezed;
    }
};

// A call that needs the turn waits for a piece of each request before it, not for all of its calls: it is answered
// while a packet of many calls that came first is still being performed. In turn, a request holds no place at the
// processor, so that the call is read and answered even with a single place.
TEST_F(GatewayTurns, ACallTakesItsTurnBetweenThePiecesOfAnotherRequest) {
    constexpr int CALLS = 20'000;
    const auto oneCore = oneCoreGateway();
    const Value token = signedUp(*oneCore);
    const QByteArray body = packetOf(CALLS, "account.getInfo", token);
    const int read = checksToRead(body);
    CountingMeter large;
    std::thread largeCall([&] { EXPECT_EQ(oneCore->post("/amf/", body, &large).status, 200); });
    untilChecked(large.checks, read + 100);
    EXPECT_EQ(oneCore->post("/account/getInfo", toJson(token)).status, 200);
    const int performed = large.checks - read;
    largeCall.join();
    EXPECT_GE(performed, 100);
    EXPECT_LT(performed, CALLS);
}

// A call that reads nothing but the catalogue takes no turn: it is answered while another request holds the turn,
// which a call that needs the database waits for.
TEST_F(GatewayTurns, ACallOfTheCatalogueAloneWaitsForNoTurn) {
    const Value token = signedUp();
    const QByteArray body = packetOf(400, "account.getInfo", token);
    HoldingMeter meter(checksToRead(body) + 200);
    std::thread largeCall([&] { EXPECT_EQ(gateway.post("/amf/", body, &meter).status, 200); });
    ASSERT_TRUE(meter.awaitReached());
    auto catalogue = std::async(std::launch::async, [&] { return gateway.post("/market/get", toJson(parameters())); });
    auto database = std::async(std::launch::async, [&] { return gateway.post("/account/getInfo", toJson(token)); });
    const bool catalogueAnswered = catalogue.wait_for(EVENTUALLY) == std::future_status::ready;
    EXPECT_TRUE(catalogueAnswered);
    EXPECT_EQ(database.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    meter.release();
    largeCall.join();
    EXPECT_EQ(catalogue.get().status, 200);
    EXPECT_EQ(database.get().status, 200);
}

// Work out of turn holds as many places as there are cores: on two, two large requests that each keep their place while
// stopped in the midst of reading are both at work at once.
TEST_F(GatewayTurns, AsManyRequestsAsThereAreCoresWorkOutOfTurnAtOnce) {
    const auto twoCores = gatewayOnCores(2);
    if (!twoCores)
        GTEST_SKIP() << "the tests may run on one core only";
    const QByteArray body = packetOf(400, "element.getDefinition", parameters());
    std::array<HoldingMeter, 2> meters{HoldingMeter(10, true), HoldingMeter(10, true)};
    std::vector<std::thread> requests;
    for (HoldingMeter& meter : meters)
        requests.emplace_back([&] { EXPECT_EQ(twoCores->post("/amf/", body, &meter).status, 200); });
    for (HoldingMeter& meter : meters)
        EXPECT_TRUE(meter.awaitReached());
    for (HoldingMeter& meter : meters)
        meter.release();
    for (std::thread& request : requests)
        request.join();
}

// Checks with one meter, then with the other.
class BothMeters final : public Meter {
public:
    BothMeters(Meter& first, Meter& second) : _first(first), _second(second) {}

    void check(qint64 coming) override {
        _first.check(coming);
        _second.check(coming);
    }

private:
    Meter& _first;
    Meter& _second;
};

// Waits, up to 30 s, until the thread of that number, once it has one, sleeps.
void untilAsleep(const std::atomic<pid_t>& thread) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (const pid_t number = thread) {
            // Read without the heap, which the thread may be waiting for.
            std::array<char, 64> path{};
            std::snprintf(path.data(), path.size(), "/proc/self/task/%d/stat", int(number));
            std::array<char, 512> stat{};
            const int file = open(path.data(), O_RDONLY);
            const ssize_t length = file < 0 ? -1 : read(file, stat.data(), stat.size() - 1);
            if (file >= 0)
                close(file);
            // The state follows the name, which ends with the last parenthesis.
            const char* const named = length > 0 ? std::strrchr(stat.data(), ')') : nullptr;
            if (named && named[1] == ' ' && named[2] == 'S')
                return;
        }
        std::this_thread::yield();
    }
}

// A request that waits for its changes to be committed gives its place at the processor up meanwhile: with a single
// place, a call of the catalogue is answered while a save waits for the commit that a piece of another request holds
// up. Two packets are stopped in turn, the first before the save's piece and the second after it: changes are
// committed once no more pieces wait.
TEST_F(GatewayTurns, ARequestWaitingForItsCommitHoldsNoPlaceAtTheProcessor) {
    const auto oneCore = oneCoreGateway();
    const Value token = signedUp(*oneCore);
    const QByteArray packet = packetOf(400, "account.getInfo", token);
    HoldingMeter before(checksToRead(packet) + 1);
    std::thread first([&] { EXPECT_EQ(oneCore->post("/amf/", packet, &before).status, 200); });
    ASSERT_TRUE(before.awaitReached());

    // The save takes the one place as it reads, and gives it up to the second packet as it comes to its turn.
    const Value saved = token.shallowCopy();
    saved.set("metadata", Value::record({{"market", "north"}}));
    HoldingMeter reading(1, true);
    std::atomic<pid_t> saving = 0;
    auto save = std::async(std::launch::async, [&] {
        saving = gettid();
        return oneCore->post("/account/saveData", toJson(saved), &reading);
    });
    ASSERT_TRUE(reading.awaitReached());
    HoldingMeter read(checksToRead(packet), true);
    HoldingMeter after(checksToRead(packet) + 1);
    BothMeters readThenAfter(read, after);
    std::atomic<pid_t> following = 0;
    std::thread second([&] {
        following = gettid();
        EXPECT_EQ(oneCore->post("/amf/", packet, &readThenAfter).status, 200);
    });
    reading.release();
    ASSERT_TRUE(read.awaitReached());
    untilAsleep(saving);
    read.release();
    untilAsleep(following);
    before.release();
    ASSERT_TRUE(after.awaitReached());

    auto catalogue = std::async(std::launch::async, [&] { return oneCore->post("/market/get", toJson(parameters())); });
    EXPECT_EQ(catalogue.wait_for(EVENTUALLY), std::future_status::ready);
    after.release();
    first.join();
    second.join();
    EXPECT_EQ(catalogue.get().status, 200);
    EXPECT_EQ(parseJson(save.get().body)["execution"]["data"]["metadata"], Value::record({{"market", "north"}}));
}

// Requests that name no one are one family, however many come at once: a read, which came after them while the first
// of them held the turn, waits for that piece alone, not for a piece of each of the others. It is answered once the
// changes before it are committed, after the others' turns.
TEST_F(GatewayTurns, RequestsThatNameNoOneTakeTheirTurnsAsOneFamily) {
    const Value token = signedUp();
    const Value asking = parameters();
    asking.set("email", "ann@example.org");
    const QByteArray packet = packetOf(400, "account.resetPassword", asking);
    HoldingMeter first(checksToRead(packet) + 1);
    std::thread firstRequest([&] { EXPECT_EQ(gateway.post("/amf/", packet, &first).status, 200); });
    ASSERT_TRUE(first.awaitReached());

    // Stopped as soon as its turn comes, should it come before the read's.
    HoldingMeter second(checksToRead(packet) + 1);
    std::atomic<pid_t> secondThread = 0;
    std::thread secondRequest([&] {
        secondThread = gettid();
        EXPECT_EQ(gateway.post("/amf/", packet, &second).status, 200);
    });
    untilAsleep(secondThread);
    CountingMeter reading;
    std::atomic<pid_t> readThread = 0;
    auto answer = std::async(std::launch::async, [&] {
        readThread = gettid();
        return gateway.post("/ugc/get", toJson(token), &reading);
    });
    untilAsleep(readThread);
    const int readFirst = reading.checks;
    first.release();
    untilChecked(reading.checks, readFirst + 1);
    EXPECT_GT(reading.checks, readFirst) << "the read did not have its turn";
    second.release();
    firstRequest.join();
    secondRequest.join();
    EXPECT_EQ(answer.get().status, 200);
}

// A save's answer holds all that the account keeps, the state or definition saved, or the state removed, and is made
// whatever the budget once the save stays, so room for it is kept before the save changes anything. A save that finds
// none at once waits for it out of turn, holding no turn meanwhile, and is performed once it has it; should none come,
// it is refused whole, the client told to come back, having changed nothing.
TEST_F(GatewayTurns, ASaveKeepsRoomForItsAnswerBeforeItChangesAnything) {
    const Value token = signedUp();
    Value members = Value::record();
    for (int count = 0; count < 10'000; ++count)
        members.set(QString("k%1").arg(count), "abcd");
    const Value keeping = token.shallowCopy();
    keeping.set("metadata", members);
    ASSERT_EQ(gateway.post("/account/saveData", toJson(keeping)).status, 200);
    const auto read = [&](const char* path) { return parseJson(gateway.post(path, toJson(token)).body)["execution"]; };
    const qint64 storedBytes = toJson(members).size();
    const auto states = [&] { return read("/ugc/get")["data"]["states"]; };

    const Value metadata = token.shallowCopy();
    metadata.set("metadata", Value::record({{"market", "north"}}));
    // A synchronisation answers all the states kept, of which one is large; the other saves answer a state or
    // definition as large.
    const Value texts = Value::list();
    for (const QString& key : members.keys())
        texts.append(key);
    const Value large = token.shallowCopy();
    large.set("uid", "large");
    large.set("definitions", Value::list({Value::record({{"uid", "d"}, {"data", texts}})}));
    ASSERT_EQ(gateway.post("/ugc/saveState", toJson(large)).status, 200);
    const Value synchronising = token.shallowCopy();
    synchronising.set("states", Value::list({Value::record({{"uid", "small"}})}));
    const Value another = large.shallowCopy();
    another.set("uid", "another");
    const Value definition = token.shallowCopy();
    definition.set("uid", "d");
    definition.set("type", "marked");
    definition.set("data", texts);
    const Value removing = token.shallowCopy();
    removing.set("uid", "another");
    const struct {
        const char* path;
        Value saving;
        std::function<bool()> kept;
        std::function<bool(const Value&)> answered;
    } cases[] = {
        {"/account/saveData", metadata, [&] { return read("/account/retrieveData")["data"]["metadata"].has("market"); },
         [](const Value& data) { return data["metadata"]["market"] == "north"; }},
        {"/ugc/sync", synchronising, [&] { return states().size() == 2; },
         [](const Value& data) { return data["states"].at(1)["uid"] == "small"; }},
        {"/ugc/saveState", another, [&] { return states().size() == 3; },
         [](const Value& data) { return data["state"]["uid"] == "another"; }},
        {"/ugc/saveStateDefinition", definition,
         [&] { return states().at(0)["definitions"].at(0)["type"] == "marked"; },
         [](const Value& data) { return data["state_definition"]["type"] == "marked"; }},
        {"/ugc/removeState", removing, [&] { return states().size() == 2; },
         [](const Value& data) { return data["state"]["uid"] == "another"; }},
    };
    for (const auto& [path, saving, kept, answered] : cases) {
        SCOPED_TRACE(path);
        NoRoomForAnswers noRoomEver;
        EXPECT_THROW(gateway.post(path, toJson(saving), &noRoomEver), gateway::OverBudget);
        EXPECT_FALSE(kept());

        const Squeezed squeezed = this->squeezed(8 << 20, path, saving, [&] { EXPECT_FALSE(kept()); });
        ASSERT_TRUE(squeezed.foundNoRoom) << "the save was made without room for its answer";
        EXPECT_TRUE(answered(squeezed.execution["data"])) << toJson(squeezed.execution).left(300).toStdString();
        EXPECT_TRUE(kept());
        // The metadata's sizes, kept beside it, tell what its answer needs before its text is read and changed.
        if (std::string_view(path) == "/account/saveData") {
            EXPECT_LT(squeezed.heldByTheRequest, storedBytes)
                << "the save waits for room only once it has changed the text";
        }
    }
    EXPECT_EQ(read("/account/retrieveData")["data"]["metadata"].members().size(), 10'001);

    // A read of the data, whose sizes are kept beside it, waits for room for its answer too, before it copies the text,
    // in line with the saves.
    const Squeezed reading = squeezed(8 << 20, "/account/retrieveData", token);
    EXPECT_TRUE(reading.foundNoRoom);
    EXPECT_LT(reading.heldByTheRequest, storedBytes) << "the read took its room a little at a time";
    EXPECT_EQ(reading.execution["data"]["metadata"].members().size(), 10'001);
}

// Records what each keep of room for an answer asked for, and refuses nothing.
class KeepingMeter final : public Meter {
public:
    void check(qint64) override {}
    void keep(qint64 coming) override { kept.push_back(coming); }

    qint64 total() const { return std::accumulate(kept.begin(), kept.end(), qint64(0)); }

    std::vector<qint64> kept;
};

// A save asks for room for its answer before it reads the text, by the sizes kept beside it and what it sends. While
// those sizes are right, that first ask holds all that the merged text needs, whatever the save adds or replaces, so
// that the exact ask once the text is merged asks for nothing more: asking again, it could find the room kept for a
// request that came before it, and be told to come back.
TEST_F(GatewayTurns, ASaveAsksForRoomForItsAnswerOnceWhileTheSizesKeptAreRight) {
    const Value token = signedUp();
    Value many = Value::record();
    for (int count = 0; count < 1'000; ++count)
        many.set(QString("k%1").arg(count), "abcd");
    const struct {
        const char* what;
        Value metadata;
    } saves[] = {
        {"a member into data that keeps none", Value::record({{"first", 1}})},
        {"many members", many},
        {"a new member", Value::record({{"market", "north"}})},
        {"a new member whose key is written with escapes", Value::record({{"\"\n\\\u00e9\U0001F600", "x"}})},
        {"a member replaced by a larger one", Value::record({{"k5", Value::list({1, Value::record({{"a", "b"}})})}})},
        {"new members beside replaced ones",
         Value::record({{"n1", 1}, {"k6", nullptr}, {"n2", Value::list()}, {"k7", "longer than it was"}})},
    };
    for (const auto& [what, metadata] : saves) {
        SCOPED_TRACE(what);
        const Value saving = token.shallowCopy();
        saving.set("metadata", metadata);
        KeepingMeter meter;
        const auto answer = gateway.post("/account/saveData", toJson(saving), &meter);
        EXPECT_TRUE(parseJson(answer.body)["execution"]["data"]["metadata"].isRecord())
            << answer.body.left(300).toStdString();
        EXPECT_EQ(meter.kept.size(), 1U) << "the first ask held less than the merged text needs";
    }
}

// The sizes kept beside the data are stale once another tool has changed the text for one of the same length that
// holds more values: the exact ask once the text is merged keeps the room that the answer needs all the same, and the
// sizes kept are right again after the save.
TEST_F(GatewayTurns, ASaveKeepsRoomForItsAnswerByTheMergedTextWhenTheSizesKeptAreStale) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("gateway.sqlite");
    // A list of 2,000 numbers in place of a text of the same length.
    const QByteArray list = "[" + QByteArray("0,").repeated(1'999) + "0]";
    Value token;
    {
        gateway::Gateway earlier(path);
        token = signedUp(earlier);
        const Value saving = token.shallowCopy();
        saving.set("metadata", Value::record({{"a", QString(list.size() - 2, 'x')}}));
        ASSERT_EQ(earlier.post("/account/saveData", toJson(saving)).status, 200);
    }
    gateway::Database(path).run("UPDATE account SET metadata = ?", {QString::fromLatin1("{\"a\":" + list + "}")});
    gateway::Gateway reopened(path);

    const auto saved = [&](const char* key) {
        const Value saving = token.shallowCopy();
        saving.set("metadata", Value::record({{key, 1}}));
        KeepingMeter meter;
        const auto answer = reopened.post("/account/saveData", toJson(saving), &meter);
        EXPECT_TRUE(parseJson(answer.body)["execution"]["data"]["metadata"].isRecord())
            << answer.body.left(300).toStdString();
        return meter;
    };
    // {"a":[…],"b":1}: the object, the list and its numbers, and the new number.
    const qint64 bytes = 5 + list.size() + 7;
    const qint64 values = 1 + 1 + 2'000 + 1;
    EXPECT_GE(saved("b").total(), gateway::readBackCost(bytes, values)) << "the answer's room was kept by stale sizes";
    EXPECT_EQ(saved("c").kept.size(), 1U);
}

// The room kept for a synchronisation's answer is what its copies of the states are made in: once an owner's states
// come near what the budget can read back, a synchronisation that an idle gateway can answer is still answered, rather
// than told to come back for ever.
TEST_F(GatewayTurns, ASynchronisationNearTheBoundOfTheStatesIsAnsweredOnAnIdleGateway) {
    const Value token = signedUp();
    gateway::Budget budget(8 << 20, [] {});
    const auto posted = [&](const char* path, const Value& sent) {
        gateway::Account account(budget);
        const gateway::Budget::AtWork atWork(account);
        const gateway::Charging charging(&account);
        try {
            const auto answer = gateway.post(path, toJson(sent), &account);
            return answer.status == 200 ? parseJson(answer.body) : Value(answer.status);
        } catch (const gateway::OverBudget&) {
            return Value("told to come back");
        }
    };
    const auto state = [&](const QString& uid, const Value& data) {
        const Value sent = token.shallowCopy();
        sent.set("uid", uid);
        sent.set("definitions", Value::list({Value::record({{"uid", "d"}, {"data", data}})}));
        return sent;
    };
    const QString text(64 << 10, 'x');
    int kept = 0;
    while (posted("/ugc/saveState", state(QString("s%1").arg(kept), text))["type"] == "Success")
        ++kept;
    ASSERT_GT(kept, 2);
    const Value removing = token.shallowCopy();
    removing.set("uid", "s0");
    ASSERT_EQ(posted("/ugc/removeState", removing)["type"], "Success");

    const Value synchronising = token.shallowCopy();
    synchronising.set("states", Value::list({state("small", 1)}));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Value answered = posted("/ugc/sync", synchronising);
        ASSERT_EQ(answered["type"], "Success") << toJson(answered).left(300).toStdString();
        EXPECT_EQ(answered["execution"]["data"]["states"].items().size(), kept);
    }
    EXPECT_EQ(posted("/ugc/saveState", state("small", 2))["type"], "Success");
}

// A read of states holds no more than the budget lets it, in turn or after it, though it keeps no room for its answer:
// the records that it copies in turn are checked before they are copied, and the states read from them after the turn
// wait for room; a read that chooses states copies only those it chooses.
TEST_F(GatewayTurns, AReadOfStatesHoldsNoMoreThanTheBudgetLets) {
    const Value token = signedUp();
    for (const auto& [uid, length] : {std::pair{"small", 10}, {"middling", 600 << 10}, {"large", 3 << 20}}) {
        const Value state = token.shallowCopy();
        state.set("uid", uid);
        state.set("category", uid);
        state.set("definitions", Value::list({Value::record({{"uid", "d"}, {"data", QString(length, 'x')}})}));
        ASSERT_EQ(gateway.post("/ugc/saveState", toJson(state)).status, 200) << uid;
    }
    enum class Outcome { AnsweredAtOnce, AnsweredOnceThereIsRoom, RefusedInTurn };
    const struct {
        const char* category;
        Outcome outcome;
    } cases[] = {
        // Its text fits the room left, but not once read.
        {"middling", Outcome::AnsweredOnceThereIsRoom},
        {"large", Outcome::RefusedInTurn},
        {"small", Outcome::AnsweredAtOnce},
    };
    for (const auto& [category, outcome] : cases) {
        SCOPED_TRACE(category);
        const Value reading = token.shallowCopy();
        reading.set("categories", Value::list({category}));
        const Squeezed squeezed = this->squeezed(32 << 20, "/ugc/get", reading);
        EXPECT_LE(squeezed.highest, squeezed.lastLine);
        EXPECT_EQ(squeezed.foundNoRoom, outcome == Outcome::AnsweredOnceThereIsRoom);
        const Value states = squeezed.execution["data"]["states"];
        if (outcome == Outcome::RefusedInTurn) {
            EXPECT_TRUE(squeezed.execution.isAbsent()) << toJson(squeezed.execution).left(300).toStdString();
        } else {
            ASSERT_EQ(states.size(), 1) << toJson(squeezed.execution).left(300).toStdString();
            EXPECT_EQ(states.at(0)["uid"], category);
        }
    }
}

// A state that the budget could never read back is removed all the same, and answered as what the call named: read as
// the answer of a change that stays, which is made whatever the budget, it would take the process far past it.
TEST_F(GatewayTurns, AStateTooLargeToReadBackIsRemovedWithoutBeingRead) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("gateway.sqlite");
    Value token;
    {
        gateway::Gateway earlier(path);
        token = signedUp(earlier);
    }
    // A million empty lists, which would take far more than 32 MiB to read.
    QByteArray record = R"({"uid":"c","definitions":[{"uid":"d","data":[)";
    record += QByteArray("[],").repeated(999'999) + "[]]}]}";
    gateway::Database(path).run("INSERT INTO state (account_id, uid, record) SELECT id, 'c', ? FROM account",
                                {QString::fromLatin1(record)});
    gateway::Gateway reopened(path);
    gateway::Budget budget(32 << 20, {});
    gateway::Account account(budget);
    const Value removing = token.shallowCopy();
    removing.set("uid", "c");
    removing.set("hash", "h");
    Value execution;
    {
        const gateway::Budget::AtWork atWork(account);
        const gateway::Charging charging(&account);
        execution = parseJson(reopened.post("/ugc/removeState", toJson(removing), &account).body)["execution"];
    }
    EXPECT_EQ(execution["data"]["state"], Value::record({{"uid", "c"}, {"hash", "h"}}));
    EXPECT_LT(account.takePeak(), budget.limit());
    EXPECT_EQ(parseJson(reopened.post("/ugc/get", toJson(token)).body)["execution"]["data"]["states"], Value::list());
}

// Counts the checks of a request, which its account makes.
class CountingAccount final : public Meter {
public:
    explicit CountingAccount(gateway::Budget& budget) : account(budget) {}

    void check(qint64 coming) override {
        ++checks;
        account.check(coming);
    }

    std::atomic<int> checks = 0;
    gateway::Account account;
};

// On a gateway of one place at the processor, a packet of many calls of the catalogue, which take no turn, and the
// budget of the requests' accounts, which leaves them all the room they like.
class GatewayOutOfTurn : public GatewayTurns {
protected:
    const std::unique_ptr<gateway::Gateway> oneCore = oneCoreGateway();
    const QByteArray body = packetOf(4000, "element.getDefinition", parameters());
    const int read = checksToRead(body);
    gateway::Budget budget{qint64(1) << 40, {}};
};

// A request's work out of turn gives its place up at the end of a piece, at one of its checks: a small call that comes
// while a packet of many calls of the catalogue is being answered is answered before it, however few places there are.
TEST_F(GatewayOutOfTurn, ASmallCallIsAnsweredBetweenThePiecesOfAnotherRequestsWork) {
    CountingAccount large(budget);
    std::thread largeCall([&] {
        const gateway::Charging charging(&large.account);
        EXPECT_EQ(oneCore->post("/amf/", body, &large).status, 200);
    });
    untilChecked(large.checks, read + 100);
    EXPECT_EQ(oneCore->post("/market/get", toJson(parameters())).status, 200);
    const int checkedMeanwhile = large.checks;
    largeCall.join();
    EXPECT_LT(checkedMeanwhile, large.checks);
}

// Of two large requests out of turn, the one that came later goes no further than it does while it holds little while
// the one before it is at work, however few places there are: work begun is finished before more is begun.
TEST_F(GatewayOutOfTurn, ALargeRequestWaitsForTheOneThatCameBeforeIt) {
    CountingAccount first(budget);
    CountingAccount second(budget);
    std::atomic<int> secondCheckedMeanwhile = 0;
    std::thread firstCall([&] {
        const gateway::Charging charging(&first.account);
        EXPECT_EQ(oneCore->post("/amf/", body, &first).status, 200);
        secondCheckedMeanwhile = second.checks.load();
    });
    untilChecked(first.checks, read + 100);
    {
        const gateway::Charging charging(&second.account);
        EXPECT_EQ(oneCore->post("/amf/", body, &second).status, 200);
    }
    firstCall.join();
    EXPECT_LT(secondCheckedMeanwhile, second.checks / 4);
}

}  // namespace
}  // namespace tidewheel
