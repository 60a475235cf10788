/*
 * Checks how the metadata of an account and of a device is saved, merged and read back. Offline
 * saves go both into the store and into a queue of requests, and the two have to stay in step with
 * later saves. The rest covers the factory behind retrieved records, the rules for what counts as
 * a change, and the conversions of the typed readers.
 */
#include "sdk/context/service/metadata/MetadataHelper.h"
#include "sdk/context/service/metadata/SDKPlatformMetadataService.h"
#include "support/sdk/FamilyTest.h"

namespace tidewheel::platform::sdk {
namespace {

class MetadataTest : public FamilyTest {
protected:
    // Saves for the account carry its token, so a parent is signed in before each test. Tests that
    // restart the context sign in again.
    MetadataTest() { signIn(ACCOUNT_TOKEN); }

    SDKPlatformBaseMetadataService* ofAccount() const { return service()->metadata()->account(); }
    SDKPlatformBaseMetadataService* ofDevice() const { return service()->metadata()->device(); }

    // Waits for the completion event, which also comes when the gateway is down and the save was
    // only queued.
    void save(SDKPlatformBaseMetadataService* owner, const QByteArray& data) {
        complete(owner, "metadataSaveCompleted", [&] { owner->save(json(data)); });
    }
    Ref<ISDKMetadata> retrieve(SDKPlatformBaseMetadataService* owner) {
        return complete<SDKMetadataRetrieveEvent>(owner, "metadataRetrieveCompleted", [&] { owner->retrieve(); })
            .metadata();
    }
};

TEST_F(MetadataTest, OfflineSavesAddUpInTheStoreAndInOneQueuedRequest) {
    gateway.answer("account.retrieveData", json("{'metadata': {'online': 0}}"));
    retrieve(ofAccount());
    gateway.setCondition(Condition::Down);

    save(ofAccount(), "{'a': 1, 'b': 1}");
    save(ofAccount(), "{'b': 2, 'c': 2}");
    restartContext();
    signIn(ACCOUNT_TOKEN);

    // The store merges both saves over the record read online, with the later 'b' winning. The
    // queued request merges only the saved keys, so 'online' is not sent back. Both have outlived
    // the restart.
    EXPECT_EQ(as<SDKDynamicMetadata>(retrieve(ofAccount()))->serialize(),
              json("{'online': 0, 'a': 1, 'b': 2, 'c': 2}"));
    EXPECT_THAT(queuedActions(), testing::ElementsAre("account.saveData"));
    EXPECT_EQ(queuedParams(0), json("{'access_token': 'parent-token', 'metadata': {'a': 1, 'b': 2, 'c': 2}}"));
}

TEST_F(MetadataTest, EachOwnerHasItsOwnEntryAndItsOwnQueuedSave) {
    gateway.setCondition(Condition::Down);
    save(ofAccount(), "{'first': 1}");
    save(ofDevice(), "{'volume': 1}");
    signIn("another-parent");
    // The first parent's entry is stored, but it must not be shown to another parent.
    EXPECT_EQ(failure(ofAccount(), [&] { ofAccount()->retrieve(); }), "unknownException");
    save(ofAccount(), "{'second': 1}");
    save(ofDevice(), "{'volume': 2}");

    // Saves are merged per owner, so two accounts keep two requests while the device has one. The
    // device comes last although its first save preceded the second account's.
    EXPECT_THAT(queuedActions(), testing::ElementsAre("account.saveData", "account.saveData", "device.saveData"));
    EXPECT_EQ(queuedParams(1)["metadata"], json("{'second': 1}"));
    // No device key was issued in this test, and the save is queued without one.
    EXPECT_TRUE(queuedParams(2)["device_key"].isNull());
    EXPECT_EQ(retrieve(ofDevice())->get("volume"), 2);
}

TEST_F(MetadataTest, ASaveThatTheGatewayTakesIsNotQueued) {
    gateway.answer("device.saveData");
    session()->setDeviceKey("issued");

    save(ofDevice(), "{'volume': 3}");

    EXPECT_EQ(gateway.calls().last().request["device_key"], "issued");
    EXPECT_EQ(gateway.calls().last().request["metadata"], json("{'volume': 3}"));
    EXPECT_TRUE(queuedActions().isEmpty());
}

TEST_F(MetadataTest, TheFactoryDecidesWhatARetrievedRecordBecomes) {
    // This answer has no 'metadata' wrapper, so the whole answer is taken as the record.
    gateway.answer("account.retrieveData", json("{'bare': true}"));
    EXPECT_TRUE(as<SDKDynamicMetadata>(retrieve(ofAccount())));
    EXPECT_FALSE(ofAccount()->factory());

    // Without a factory a retrieved record becomes SDKDynamicMetadata. With this one it becomes
    // another type, which still reads the same values.
    ofAccount()->setFactory(make<SDKMetadataFactory>());

    const auto metadata = retrieve(ofAccount());
    EXPECT_FALSE(as<SDKDynamicMetadata>(metadata));
    EXPECT_EQ(metadata->get("bare"), true);
}

TEST_F(MetadataTest, OnlyARealDifferenceCountsAsAChange) {
    const Value record = json("{'level': 1, 'empty': null}");
    const auto metadata = make<SDKDynamicMetadata>(record);
    // Text "1" equals the number 1 here, and setting null on a key that is absent equals leaving
    // it absent.
    metadata->set("level", "1");
    metadata->set("missing", nullptr);
    EXPECT_FALSE(metadata->changed());
    EXPECT_TRUE(metadata->has("empty"));
    // A key holding null exists for has, but get treats it as having no value and returns the
    // default.
    EXPECT_EQ(metadata->get("empty", "default"), "default");

    metadata->set("level", 2);
    EXPECT_TRUE(metadata->changed());
    // The metadata works on the record it was given and not on a copy, so the caller's record
    // changes too.
    EXPECT_EQ(record["level"], 2);

    // Injecting null starts an empty record and clears the change mark. The null set next is
    // written even though it does not count as a change.
    metadata->inject(nullptr);
    EXPECT_FALSE(metadata->changed());
    metadata->set("missing", nullptr);
    EXPECT_EQ(metadata->serialize(), json("{'missing': null}"));
}

TEST_F(MetadataTest, TypedReadersConvertOrFallBack) {
    for (const Value& yes : json("[true, 1, '1', 'true']").items())
        EXPECT_TRUE(MetadataHelper::getAsBoolean(yes, false));
    for (const Value& no : json("[false, 0, '0', 'false']").items())
        EXPECT_FALSE(MetadataHelper::getAsBoolean(no, true));
    // Trying both defaults proves that the default is returned, rather than a fixed reading that
    // happens to match it.
    for (const Value& neither : json("['TRUE', 'yes', '', 2, null, [], [1], {}]").items()) {
        EXPECT_TRUE(MetadataHelper::getAsBoolean(neither, true)) << toJson(neither).constData();
        EXPECT_FALSE(MetadataHelper::getAsBoolean(neither, false)) << toJson(neither).constData();
    }

    // Each pair is an input and its expected number, with 99 as the default. Reading stops at the
    // first character that does not fit: '12.5 kg' gives 12.5 and '0x10' gives 0. Without a digit,
    // or for a boolean, the default comes back.
    const Value numbers = json("[['12.5 kg', 12.5], [' -3', -3], ['1e3', 1000], ['.5', 0.5], ['7.', 7], ['0x10', 0], "
                               "['-', 99], ['', 99], [true, 99]]");
    for (const Value& pair : numbers.items())
        EXPECT_EQ(MetadataHelper::getAsNumber(pair.at(0), 99), pair.at(1).toNumber()) << toJson(pair).constData();

    EXPECT_EQ(MetadataHelper::getAsString(5, "default"), "default");
    // Empty parts and spaces are kept, so "a,, b" gives three entries.
    EXPECT_EQ(MetadataHelper::getAsArray("a,, b"), json("['a', '', ' b']"));
    EXPECT_TRUE(MetadataHelper::getAsArray(5).isNull());
    EXPECT_FALSE(MetadataHelper::getAsDate("0000-00-00 00:00:00"));
    EXPECT_EQ(MetadataHelper::getAsDate("2013-02-05 08:04:09"), QDateTime(QDate(2013, 2, 5), QTime(8, 4, 9)));
}

TEST_F(MetadataTest, AQueuedSaveDoesNotPutBackWhatWasSavedOnlineSince) {
    const auto save = [&](const char* keys) {
        complete(ofAccount(), "metadataSaveCompleted", [&] { ofAccount()->save(json(keys)); });
    };
    gateway.answer("account.saveData");
    gateway.setCondition(Condition::Down);
    save("{'a': 1, 'b': 1}");
    gateway.setCondition(Condition::Up);

    // Key 'a' is now newer at the gateway. Left in the queue, its old value 1 would overwrite the
    // 2 when the queue is sent, so it is taken out and only 'b' waits.
    save("{'a': 2}");
    EXPECT_EQ(queuedParams(0)["metadata"], json("{'b': 1}"));
    // This takes the last waiting key, and the request goes with it instead of staying queued
    // empty.
    save("{'b': 2}");
    EXPECT_TRUE(queuedActions().isEmpty());
}

}  // namespace
}  // namespace tidewheel::platform::sdk
