/*
 * Runs service commands against a ScriptedGateway and checks that each caller gets its own
 * outcome, under the right name and at the right moment. The device tests then check which
 * identifier is registered: one from the native extension, one from a file shared on Android, or a
 * random one that the game keeps. There the environment, the device and the files are prepared
 * first, because the registration happens during the launch.
 */
#include "core/io/Files.h"
#include "core/system/Device.h"
#include "family/ane/UniqueID.h"
#include "family/moxui/command/service/AccountCommands.h"
#include "family/moxui/command/service/MoxDeviceRegisterCmd.h"
#include "family/moxui/command/service/ProgressionCommands.h"
#include "support/core/StandIns.h"
#include "support/family/MoxUiTest.h"

namespace tidewheel::moxui {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using ServiceCommands = ScriptedMoxUiTest;

TEST_F(ServiceCommands, OverlappingCallsOfOneOperationEachGetTheirOwnOutcome) {
    scriptFamily({"Ada"});
    launch();
    finishWork();
    gateway.script("progression.getCrossProgressionForProfile", [](const Value& request) {
        if (request["profile_id"].toInt() == 5)
            return ScriptedGateway::refusal("ProfileNotFoundException");
        // The answer repeats the profile's id as the number of attempts, so an outcome shows which
        // request it belongs to: 4 gives "4:4", while a mix-up would give something like "4:7".
        const Value row = Value::record({{"nb_attempts", request["profile_id"]}});
        return ScriptedGateway::success(Value::record({{"cross_profile_progressions", Value::list({row})}}));
    });

    QStringList outcomes;
    // All three commands start before finishWork(), so they are under way together.
    for (const int id : {4, 5, 7}) {
        runCommand<MoxProgressionGetCrossProgressionForProfileCmd>(
            MoxProgressionGetCrossProgressionForProfileParameters{id, {16}}, owner(), [&](const auto& result) {
                const QString found = result.success() ? QString::number(result.progressions().at(0)->nbAttempts())
                                                       : result.error()->type();
                outcomes.append(QString::number(result.profileId) + ':' + found);
            });
    }
    finishWork();
    // The order of the answers is left open.
    EXPECT_THAT(outcomes, UnorderedElementsAre("4:4", "5:ProfileNotFoundException", "7:7"));
}

TEST_F(ServiceCommands, AFailureEndsItsCommandAlsoUnderANameThatOnlyAnotherCommandTellsApart) {
    launch();
    gateway.refuse("account.authenticate", "InvalidPasswordException");
    gateway.refuse("account.create", "AccountAlreadyExistException");
    const MoxAccountCredentials credentials{"parent@example.org", "secret"};

    QStringList outcomes;
    // The failure's event is named by the command: authenticating has no name of its own for a
    // wrong password and reports unknownException, while creating does tell an existing account
    // apart.
    const auto note = [&](const auto& result) { outcomes.append(result.exceptionEvent->type()); };
    runCommand<MoxAccountAuthenticateCmd>(credentials, owner(), note);
    runCommand<MoxAccountCreateCmd>(credentials, owner(), note);
    finishWork();
    EXPECT_THAT(outcomes, UnorderedElementsAre("unknownException", "accountAlreadyExistException"));
}

TEST_F(ServiceCommands, TheCallerHearsOfAFailureAfterTheBusyMarksAndBeforeTheParent) {
    launch();
    gateway.refuse("account.authenticate", "NamelessException");
    EventRecorder heard(bus(), {"serviceBusy", "serviceNotBusyAnymore", "showMessagePopup"});
    const auto command = make<MoxAccountAuthenticateCmd>();
    // The command's event goes into the same recorder as those of the bus, which makes the order
    // between the two senders comparable.
    heard.listen(command, {"commandExecuted"});
    command->execute(MoxAccountCredentials{"parent@example.org", "secret"});
    finishWork();
    EXPECT_THAT(heard.types(),
                ElementsAre("serviceBusy", "serviceNotBusyAnymore", "commandExecuted", "showMessagePopup"));
    EXPECT_THAT(takeMessages(), ElementsAre("NamelessException"));
    // Leaving out the credentials is a mistake in the calling code, so it is thrown at the caller
    // at once instead of being reported as a failed command.
    EXPECT_THROW(make<MoxAccountAuthenticateCmd>()->execute(), std::logic_error);
}

class DeviceRegistration : public ScriptedMoxUiTest {
protected:
    DeviceRegistration() {
        // Both variables decide where Qt looks for the user's folders. Pointing them at the
        // scratch folder before the launch keeps the tests away from the real ones and from each
        // other's identifiers.
        qputenv("HOME", scratchFolder().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        gateway.answer("device.register");
    }

    static void useAndroid() {
        World::set<Device>(make<Device>(DeviceFacts{.version = "AND 4,1", .manufacturer = "Android Linux"}));
    }

    // When no registration was made, value(0) gives an empty call, so the result is an empty text
    // and the comparisons fail without a crash.
    QString registeredId() const { return gateway.calls("device.register").value(0).request["device_key"].textOr(); }
    static QString contentOf(const QString& path) { return Files::read(path).value_or(QByteArray()); }
};

TEST_F(DeviceRegistration, ADesktopRegistersTheRandomIdentifierThatItKeeps) {
    launch();
    EXPECT_EQ(registeredId().size(), 32);
    EXPECT_EQ(registeredId(), contentOf(Files::storageFolder() + "/device-id"));
    // Files::read() has no value for a missing file: a desktop leaves the shared one unwritten.
    EXPECT_FALSE(Files::read(MoxDeviceRegisterCmd::sharedIdFile()));
}

TEST_F(DeviceRegistration, OnAndroidTheSharedFileWins) {
    useAndroid();
    ASSERT_TRUE(Files::write(MoxDeviceRegisterCmd::sharedIdFile(), "from-a-sibling-app"));
    launch();
    EXPECT_EQ(registeredId(), "from-a-sibling-app");
}

TEST_F(DeviceRegistration, AnEmptySharedFileIsReplaced) {
    useAndroid();
    ASSERT_TRUE(Files::write(MoxDeviceRegisterCmd::sharedIdFile(), ""));
    launch();
    // An empty file must not pass for an identifier. The new one is written back, so that whoever
    // reads the shared file next gets the same.
    EXPECT_FALSE(registeredId().isEmpty());
    EXPECT_EQ(contentOf(MoxDeviceRegisterCmd::sharedIdFile()), registeredId());
}

TEST_F(DeviceRegistration, ItGoesAheadWhenTheSharedFileCannotBeWritten) {
    useAndroid();
    // Writing a file below the shared file's path turns that path into a folder, which can then be
    // neither read nor written as a file.
    ASSERT_TRUE(Files::write(MoxDeviceRegisterCmd::sharedIdFile() + "/makes-it-a-folder", ""));
    launch();
    EXPECT_FALSE(registeredId().isEmpty());
}

TEST_F(DeviceRegistration, TheExtensionIsAskedAgainAfterAFailureButNotAfterAnAnswer) {
    const auto extension = install<NativeExtensions, FakeExtensions>()->add(ane::UniqueID::EXTENSION_ID);
    extension->answers["uniqueid_getUniqueID"] = "native-id";
    const EventRecorder heard(ane::UniqueID::dispatcher(), {ane::UniqueIDEvent::UNIQUE_ID_RECEIVED});
    // The first request fails and its event carries an empty identifier, although the answer is
    // ready. The second succeeds, and its identifier is kept.
    for (const auto* status : {"error", "success"}) {
        ane::UniqueID::retrieve();
        extension->sendStatus(status);
    }
    EXPECT_EQ(heard.at<ane::UniqueIDEvent>(0).uniqueId(), "");

    launch();
    EXPECT_EQ(registeredId(), "native-id");
    // Two requests for two rounds of the loop: the launch used the identifier already received and
    // did not ask the extension a third time.
    EXPECT_THAT(extension->calls, ElementsAre("uniqueid_retrieve()", "uniqueid_retrieve()", "uniqueid_getUniqueID()"));
}

}  // namespace
}  // namespace tidewheel::moxui
