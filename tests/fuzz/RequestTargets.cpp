// What other programs send: an address that opens the game, and requests to the gateway.

#include "core/core/Json.h"
#include "core/core/Log.h"
#include "core/net/Amf.h"
#include "core/system/NativeApplication.h"
#include "family/moxui/parent/event/ParentEvents.h"
#include "fuzz/Fuzz.h"
#include "gateway/Gateway.h"
#include "support/family/MoxUiTest.h"

namespace tidewheel {
namespace {

using FuzzLaunch = ScriptedMoxUiTest;

TEST_F(FuzzLaunch, InvocationUrl) {
    using moxui::GameInvokeEvent;
    scriptFamily({"Ann", "Bob"});
    launch();
    finishWork();
    // The fixture would keep every line.
    Log::lines().removeAll(owner());

    const QByteArray key = gateway::Catalogue().applicationKey().toUtf8();
    const QByteArrayList seeds{"tidewheel://fromApp=" + key + "&profileId=2&elementId=17",
                               "tidewheel://fromApp=other&profileId=-1.5e3&elementId=0x11", "ADX7302://resume"};
    fuzz(seeds, [&](const QByteArray& input) {
        const QString address = QString::fromUtf8(input);
        const EventRecorder launches(bus(), {GameInvokeEvent::LAUNCH_GAME});
        NativeApplication::instance().invoke({address});
        finishWork();
        EXPECT_TRUE(launches.count() == 0 || address.contains(key));
        EXPECT_THAT(takeUncaughtErrors(), testing::IsEmpty());
        EXPECT_EQ(children(), QStringList({"Ann", "Bob"}));
        takeMessages();
    });
}

// An input is a path, a line end and a body. The gateway draws its tokens at random, so inputs hold stand-ins of the
// same length for those of one family.
class FuzzGateway : public RuntimeTest {
protected:
    static inline const QByteArray ACCOUNT{32, 'A'}, CHILD{32, 'C'}, DEVICE{32, 'D'};

    void startAfresh() {
        _gateway.emplace(":memory:");
        _tokens.clear();
        _tokens[DEVICE] = call("device.register", DEVICE)["registration"]["device_transformed_key"].toText().toUtf8();
        _tokens[ACCOUNT] = call("account.create", ACCOUNT)["access_token"].toText().toUtf8();
        _tokens[CHILD] = call("profile.create", ACCOUNT)["access_token"].toText().toUtf8();
    }

    // Every operation in both encodings, with the parameters of them all.
    QByteArrayList seeds() const {
        QByteArrayList seeds{"/terms\nfr", "/pictures/icon.png\n",
                             jsonRequest("account.authenticate", parameters(ACCOUNT))};
        for (const gateway::Operations& group : {gateway::familyOperations(), gateway::learningOperations(),
                                                 gateway::directoryOperations(), gateway::contentOperations()}) {
            for (const QString& operation : group.keys()) {
                for (const QByteArray& token : {ACCOUNT, CHILD}) {
                    // Deriving a password's digest is slow on purpose, and the child must stay.
                    const Value sent = parameters(token);
                    sent.set("password", nullptr);
                    if (operation == "profile.delete")
                        sent.set("profile_id", "none");
                    seeds.append(jsonRequest(operation, sent));
                    seeds.append("/amf/\n" + Amf::encodePacket({{{"device_key", DEVICE.constData()}},
                                                                {{operation, "/1", Value::list({sent})}}}));
                }
            }
        }
        return seeds;
    }

    gateway::Response post(QByteArray input) {
        for (const auto& [standIn, token] : _tokens)
            input.replace(standIn, token);
        return _gateway->post(pathOf(input), bodyOf(input));
    }

    gateway::Response get(const QByteArray& input) const { return _gateway->get(pathOf(input), bodyOf(input)); }

private:
    static QString pathOf(const QByteArray& input) { return input.left(input.indexOf('\n')); }
    static QByteArray bodyOf(const QByteArray& input) { return input.mid(input.indexOf('\n') + 1); }
    static QByteArray jsonRequest(const QString& operation, const Value& parameters) {
        return '/' + operation.toUtf8().replace('.', '/') + '\n' + toJson(parameters);
    }

    Value call(const QString& operation, const QByteArray& token) {
        const Value answer = parseJson(post(jsonRequest(operation, parameters(token))).body);
        EXPECT_EQ(answer["type"], "Success") << qPrintable(operation);
        return answer["execution"]["data"];
    }

    Value parameters(const QByteArray& token) const {
        const Value game = _catalogue.answer("element.getDefinition")["progressions"].at(0);
        const Value round = game["element_progression_definition"].at(0);
        const Value all = parseJson(R"({"email": "ann@example.org", "password": "open sesame", "name": "Ann",
            "birthday": "2020-02-29 00:00:00", "date": "2025-01-01 10:00:00", "profile_id": 1, "time_played": 5,
            "succeeded": true, "completed": true, "progress": 50, "reference_key": "fox", "metadata": {"a": [1]},
            "uid": "u", "category": "c", "categories": ["c"], "data": {"b": 2}, "filter": {"category": "c"},
            "states": [{"uid": "v", "category": "c", "definitions": [{"uid": "u", "data": "d"}]}]})");
        all.set("application_key", _catalogue.applicationKey());
        all.set("access_token", token.constData());
        all.set("device_key", DEVICE.constData());
        all.set("hash", round["hash"]);
        all.set("element_id", Value::list({round["element_id"]}));
        all.set("progressions",
                Value::list({Value::record({{"access_token", all["access_token"]}, {"hash", all["hash"]}})}));
        return all;
    }

    gateway::Catalogue _catalogue;
    std::optional<gateway::Gateway> _gateway;
    std::map<QByteArray, QByteArray> _tokens;
};

TEST_F(FuzzGateway, GatewayRequest) {
    // Requests build on each other, but sooner or later one deletes the child.
    constexpr int REQUESTS_PER_DATABASE = 1000;
    int requests = 0;
    fuzz(seeds(), [&](const QByteArray& input) {
        if (requests++ % REQUESTS_PER_DATABASE == 0)
            startAfresh();
        EXPECT_THAT(get(input).status, testing::AnyOf(200, 404));
        const gateway::Response response = post(input);
        ASSERT_THAT(response.status, testing::AnyOf(200, 400));
        // Both throw for an answer that the client could not read.
        if (response.contentType == Amf::CONTENT_TYPE)
            Amf::decodePacket(response.body);
        else if (response.status == 200)
            parseJson(response.body);
        // The gateway logs only failures of its own, and no request may cause one.
        EXPECT_EQ(logged(), "");
    });
}

}  // namespace
}  // namespace tidewheel
