#pragma once

// Chooses the advertiser and tracking managers that everybody else finds in the shared context. Each has a default
// that does nothing or only logs, so no feature depends on an ad network or an analytics service.

#include "family/moxui/command/MoxBaseSequentialCommand.h"

namespace tidewheel::moxui {

struct MoxMarketingCommand {
    static constexpr auto CHARTBOOST_STARTUP = "marketingChartboostStartupCommand";
    static constexpr auto SHOW_INTERSTITIAL = "marketingShowInterstitialCommand";
    static constexpr auto FLURRY_STARTUP = "marketingFlurryStartupCommand";
    static constexpr auto SHOW_RATEBOX = "marketingShowRateboxCommand";
};

struct MoxMarketingStartupParameters {
    // Start the ad network.
    bool hasChartboost = true;
    // Start the analytics service.
    bool hasFlurry = false;
};

class MoxMarketingStartupCmd : public MoxBaseSequentialCommand {
public:
    static constexpr auto ID = MoxStartupCommandId::STARTUP_MARKETING;
    MoxMarketingStartupCmd() : MoxBaseSequentialCommand(ID) {}

private:
    void addCommands() override;
    bool processCommandResult(const IMoxExecutable& command, const IMoxExecutableResult& result) override;
};

using MoxMarketingStartChartboostResult = MoxFlagResult;

// Always succeeds: without credentials the manager is there, but has no session.
class MoxMarketingStartChartboostCmd : public MoxBaseCommand {
public:
    using Result = MoxMarketingStartChartboostResult;
    static constexpr auto ID = MoxMarketingCommand::CHARTBOOST_STARTUP;
    MoxMarketingStartChartboostCmd() : MoxBaseCommand(ID) {}

private:
    void internalExecute() override;
};

using MoxMarketingStartFlurryResult = MoxFlagResult;

// Fails without a configured key.
class MoxMarketingStartFlurryCmd : public MoxBaseCommand {
public:
    using Result = MoxMarketingStartFlurryResult;
    static constexpr auto ID = MoxMarketingCommand::FLURRY_STARTUP;
    MoxMarketingStartFlurryCmd() : MoxBaseCommand(ID) {}

private:
    void internalExecute() override;
    static bool startTracking(const QString& apiKey);
};

}  // namespace tidewheel::moxui
