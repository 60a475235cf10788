/*
 * Starts the family layer for a test and waits for its work to end. The settings a test collects
 * reach the platform through a configuration factory, which has to be in place before
 * `moxUi().init`. `launch` then waits for start-up, while `launchThroughStall` moves the virtual
 * clock on by itself. `ScriptedMoxUiTest` adds the gateway answers that make up an account with
 * its children.
 */
#include "support/family/MoxUiTest.h"

#include "appbase/common/device/DeviceManager.h"
#include "core/core/Clock.h"
#include "core/core/Scheduler.h"
#include "core/system/Device.h"
#include "core/system/NativeApplication.h"
#include "family/moxui/parent/manager/SynchManager.h"
#include "family/moxui/parent/popup/MoxPopUpManagerImpl.h"
#include "family/moxui/skin/Theme.h"
#include "sdk/SDKImplementationsConfig.h"
#include "sdk/context/config/SDKXMLContextConfig.h"
#include "sdk/context/model/SDKProgressionModel.h"

namespace tidewheel {

using namespace moxui;
using namespace platform::sdk;

namespace {

using Settings = QHash<QString, QString>;

class AdjustedConfig : public SDKXMLContextConfig {
public:
    AdjustedConfig(QString url, Settings settings) : SDKXMLContextConfig(url), _settings(std::move(settings)) {}

    // A configured key hides the file's value, even when its text is empty: that gives `Value()`,
    // as if the file had no such key. Keys that were not configured come from the file.
    Value get(const QString& name) const override {
        if (!_settings.contains(name))
            return SDKXMLContextConfig::get(name);
        return _settings[name].isEmpty() ? Value() : _settings[name];
    }

private:
    Settings _settings;
};

class AdjustedConfigFactory : public ISDKContextConfigFactory {
public:
    explicit AdjustedConfigFactory(Settings settings) : _settings(std::move(settings)) {}

    Ref<ISDKContextConfig> create(const QString&) override {
        // An empty gateway address changes the path of the whole file, not just the one key, so
        // that the launch meets no configuration at all.
        const bool isMissing = _settings[ServiceConfigProperty::GATEWAY].isEmpty();
        return make<AdjustedConfig>(isMissing ? "/missing.xml" : "/locale/context-config.xml", _settings);
    }

private:
    Settings _settings;
};

}  // namespace

MoxUiTest::MoxUiTest() {
    MoxPopUpManagerImpl::install();
    // Listening from construction on keeps the messages that start-up itself raises.
    bus()->addEventListener(PopupMessageEvent::SHOW_MESSAGE_POPUP, owner(),
                            [this](const PopupMessageEvent& event) { _messages.append(event.message()); });
}

void MoxUiTest::usePhone() {
    World::set<Device>(make<Device>(DeviceFacts::phone()));
}

void MoxUiTest::launch(const QString& gatewayAddress, const QStringList& invocation) {
    beginLaunch(gatewayAddress, invocation);
    if (!until([] { return moxUi().startupCompleted(); }))
        throw Error("Start-up did not complete:\n" + logged());
}

void MoxUiTest::beginLaunch(const QString& gatewayAddress, const QStringList& invocation) {
    // The argument replaces a gateway set through `configure`. The factory gets a copy of the
    // settings on the next line, so a later `configure` does not reach this launch.
    configure(ServiceConfigProperty::GATEWAY, gatewayAddress);
    SDKImplementationsConfig::setContextConfigFactory(make<AdjustedConfigFactory>(_settings));
    NativeApplication::instance().invoke(invocation);

    const auto device = make<app::common::DeviceManager>();
    device->initialize("./device-config.xml");
    if (!until([&] { return device->deviceProfile() != nullptr; }))
        throw Error("The device was not rated:\n" + logged());

    // The wait has to come first, since the device's rating decides between the phone and the
    // tablet style sheets.
    loadStyleSheets(device->isPhone());
    moxUi().init(nullptr, false, "1", true, device);
}

double MoxUiTest::launchThroughStall(const QString& gatewayAddress) {
    const double start = Clock::now();
    beginLaunch(gatewayAddress);
    // Gives up after 600,000 virtual milliseconds, which is ten minutes. Completion is checked
    // once per step of 100, so the result can exceed the true time by about a step.
    while (!moxUi().startupCompleted() && Clock::now() < start + 600'000)
        clock().skip(100);
    if (!moxUi().startupCompleted())
        throw Error("Start-up did not complete:\n" + logged());
    return Clock::now() - start;
}

void MoxUiTest::finishWork() {
    const auto isIdle = [] { return !OutsideWait::any() && !getSynchManager()->isBusy(); };
    do {
        if (!until(isIdle))
            throw Error("The work did not end:\n" + logged());
        // Settling can set off new requests or bring the banner back, so idleness is tested again
        // afterwards and the wait repeated if need be.
        settle();
    } while (!isIdle());
}

void MoxUiTest::playRound(int game, int level, int round, bool won, int seconds) {
    // Game and round are turned into indices, but the level is compared with `gradeId` as it is.
    // Game 2, level 3, round 1 takes the element at index 1, keeps its definitions of grade 3 and
    // saves the first of them.
    const auto element = context()->model()->element()->elementProgressions().at(std::size_t(game - 1));
    const auto rounds =
        findAll(element->elementProgressionDefinition(), &SDKElementProgressionDefinition::gradeId, level);
    context()->service()->progression()->save(rounds.at(std::size_t(round - 1))->hash(), Clock::date(), seconds, won,
                                              won);
}

QStringList MoxUiTest::children() {
    QStringList names;
    for (const auto& child : profiles()->profiles())
        names.append(child->isGuest() ? "guest" : child->name());
    return names;
}

void ScriptedMoxUiTest::scriptFamily(const QStringList& names) {
    const Value account = Value::record({{"email", "parent@example.org"}});
    for (const auto* action : {"account.retrieve", "account.register", "account.authenticate"})
        gateway.answer(action, Value::record({{"account", account}, {"access_token", PARENT_TOKEN}}));

    const Value listed = Value::list();
    for (const QString& name : names) {
        // Ids follow the length of the list: the first name finds it empty and gets 1, the second
        // gets 2.
        const int id = listed.size() + 1;
        listed.append(Value::record({{"id", id}, {"name", name}, {"access_token", "token-of-" + QString::number(id)}}));
    }
    gateway.answer("profile.getAll", Value::record({{"profiles", listed}}));
    // Builds the token by the same rule as the list above, and the two must stay alike: id 2 has
    // "token-of-2" in both. Ids that were not listed are answered too.
    gateway.script("profile.authenticate", [](const Value& request) {
        return ScriptedGateway::success(
            Value::record({{"access_token", "token-of-" + request["profile_id"].toText()}}));
    });
}

}  // namespace tidewheel
