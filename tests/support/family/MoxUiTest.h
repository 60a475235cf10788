#pragma once

// Fixtures that start the family layer as the application does: the shipped configuration, the real start-up chain,
// real models and a real store. Only the game and the splash are missing.

#include "family/moxui/MoxUi.h"
#include "family/moxui/parent/model/AccountModel.h"
#include "family/moxui/parent/model/ProfileModel.h"
#include "sdk/context/SDKContext.h"
#include "support/sdk/ScriptedGateway.h"
#include "support/toolkit/ToolkitTest.h"

namespace tidewheel {

class MoxUiTest : public ToolkitTest {
protected:
    MoxUiTest();

    // These two take effect at the launch. The empty text stands for a key that is not configured.
    void configure(const QString& key, const QString& value) { _settings.insert(key, value); }
    static void usePhone();

    // Returns once start-up has completed, and throws when it does not. Without an address no configuration is found.
    void launch(const QString& gatewayAddress, const QStringList& invocation = {});
    // The same without the wait.
    void beginLaunch(const QString& gatewayAddress, const QStringList& invocation = {});
    // Launches against a gateway that keeps every request waiting, and gives the virtual milliseconds until start-up
    // completed. Time is skipped, since the wait is for time-outs.
    double launchThroughStall(const QString& gatewayAddress);
    // Runs until nothing is on the wire and the busy banner is gone.
    void finishWork();

    // Saves an attempt of the current child. Game, level and round count from 1.
    static void playRound(int game, int level, int round, bool won = true, int seconds = 10);

    static EventDispatcher* bus() { return moxcommon::MoxCommonContext::dispatcher(); }
    static platform::sdk::ISDKContext* context() { return moxcommon::MoxCommonContext::sdkContext(); }
    static platform::sdk::ISDKSession* session() { return context()->session(); }
    static moxui::AccountModel* accounts() { return moxui::getAccountModel(); }
    static moxui::ProfileModel* profiles() { return moxui::getProfileModel(); }
    // The names of the listed children.
    static QStringList children();
    // The texts of the message pop-ups asked for since last taken.
    QStringList takeMessages() { return std::exchange(_messages, {}); }

private:
    QHash<QString, QString> _settings;
    QStringList _messages;
};

// Against a gateway that refuses everything until the test scripts it.
class ScriptedMoxUiTest : public MoxUiTest {
protected:
    using Condition = ScriptedGateway::Condition;

    static constexpr auto PARENT_TOKEN = "parent-token";

    void launch(const QStringList& invocation = {}) { MoxUiTest::launch(gateway.address(), invocation); }
    // Binds an account to the device. Its children have the ids 1, 2 and so on, and the tokens "token-of-" and the id.
    void scriptFamily(const QStringList& names);

    ScriptedGateway gateway;
};

}  // namespace tidewheel
