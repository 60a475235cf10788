#include "core/core/Json.h"
#include "core/core/Meter.h"
#include "core/net/Amf.h"
#include "gateway/Catalogue.h"
#include "gateway/Gateway.h"
#include "gateway/Heap.h"
#include "support/core/RuntimeTest.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace tidewheel {
namespace {

// Stops the request that it is given to once it has been checked a number of times, until it is let go.
class HoldingMeter final : public Meter {
public:
    explicit HoldingMeter(int checks) : _checks(checks) {}

    void check(qint64) override {
        std::unique_lock lock(_mutex);
        if (_reached || --_checks > 0)
            return;
        _reached = true;
        _changed.notify_all();
        _changed.wait(lock, [this] { return _released; });
    }

    // Whether the request was stopped within a few seconds.
    bool awaitReached() {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(5), [this] { return _reached; });
    }

    void release() {
        const std::scoped_lock lock(_mutex);
        _released = true;
        _changed.notify_all();
    }

private:
    int _checks;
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

QByteArray packet(const QList<Amf::Message>& calls) {
    return Amf::encodePacket({{}, calls});
}

class GatewayMemory : public RuntimeTest {
protected:
    Value parameters() const { return Value::record({{"application_key", gateway::Catalogue().applicationKey()}}); }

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
            answered.wait_for(lock, std::chrono::seconds(10), [&] { return !order.isEmpty(); });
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

}  // namespace
}  // namespace tidewheel
