#pragma once

// What the platform knows of apps and stores: the newest version, this build's market, and apps' store records.

#include "family/moxui/command/MoxServiceCmd.h"
#include "sdk/context/service/application/SDKPlatformApplicationService.h"
#include "sdk/context/service/market/SDKPlatformMarketService.h"

namespace tidewheel::moxui {

struct MoxApplicationCommand {
    static constexpr auto GET_VERSION = "applicationGetVersionCommand";
};

struct MoxMarketCommand {
    static constexpr auto REGISTER_MARKET = "registerMarketCmd";
    static constexpr auto GET_APPLICATION_METADATA_MARKET = "getApplicationMetadataMarketCmd";
};

template <class Result>
using MoxBaseApplicationCmd = MoxServiceCmd<&sdk::ISDKService::application, Result>;

struct MoxApplicationGetVersionParameters {
    // The running application's.
    QString version;
};

// A failure reads as an answer that names no version.
struct MoxApplicationGetVersionResult : MoxServiceResult<sdk::SDKApplicationGetVersionServiceEvent> {
    Ref<sdk::ISDKApplicationVersion> applicationVersion() const { return payload(&Completion::applicationVersion); }
    bool success() const { return true; }
};

class MoxApplicationGetVersionCmd : public MoxBaseApplicationCmd<MoxApplicationGetVersionResult> {
public:
    static constexpr auto ID = MoxApplicationCommand::GET_VERSION;
    MoxApplicationGetVersionCmd() : MoxServiceCmd(ID, Result::Completion::APPLICATION_GET_VERSION_COMPLETED) {}

private:
    void call() override { service()->getVersion(parameters<MoxApplicationGetVersionParameters>().version); }
};

struct MoxMarketGetApplicationMetadataParameters {
    // None asks about this application.
    std::optional<QStringList> applicationKeys;

    // Adds the key unless it is there.
    void addApplication(const QString& key);
};

struct MoxMarketGetApplicationMetadataResult : MoxServiceResult<sdk::SDKMarketGetApplicationMetadataEvent> {
    sdk::RefList<sdk::ISDKMarketApplication> marketApplications() const {
        return payload(&Completion::marketApplications);
    }
    // The first record with that key, or null.
    Ref<sdk::ISDKMarketApplication> retrieveByApplicationKey(const QString& key) const;
    bool hasApplicationKey(const QString& key) const { return retrieveByApplicationKey(key); }
};

class MoxMarketGetApplicationMetadataCmd
    : public MoxServiceCmd<&sdk::ISDKService::market, MoxMarketGetApplicationMetadataResult> {
public:
    static constexpr auto ID = MoxMarketCommand::GET_APPLICATION_METADATA_MARKET;
    MoxMarketGetApplicationMetadataCmd()
        : MoxServiceCmd(ID, Result::Completion::MARKET_GET_APPLICATION_METADATA_COMPLETED) {}

private:
    void call() override;
};

struct MoxMarketRegisterParameters {
    // Empty for the configured store.
    QString marketName;
};

struct MoxMarketRegisterResult {
    Ref<sdk::ISDKMarketDefinition> definition;

    bool success() const { return definition; }
};

// Gives the session the key of a market, which every later request carries. The parameters may be left out.
class MoxMarketRegisterCmd : public MoxBaseCommand {
public:
    using Result = MoxMarketRegisterResult;
    static constexpr auto ID = MoxMarketCommand::REGISTER_MARKET;
    MoxMarketRegisterCmd() : MoxBaseCommand(ID) {}

private:
    void internalExecute() override;
    QString marketName() const;
    void registerMarket(const Ref<sdk::ISDKMarketDefinition>& definition);
};

}  // namespace tidewheel::moxui
