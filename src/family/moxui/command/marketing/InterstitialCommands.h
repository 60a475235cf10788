#pragma once

// Interstitial adverts of the ad network. They stay switched off between shows. The network's errors are only
// logged, and a command that gets no answer waits until it is disposed.

#include "family/moxui/command/marketing/MarketingStartupCommands.h"

namespace tidewheel::moxui {

struct ChartboostCommand {
    static constexpr auto SHOW_INTERSTITIAL = "showInterstitialCmd";
    static constexpr auto CHANGE_INTERSTITIAL_STATE = "changeInterstitialStateCmd";
    static constexpr auto CACHE_INTERSTITIAL = "cacheInterstitialCmd";
    static constexpr auto SHOW_MORE_APPS = "showMoreAppsCmd";
    static constexpr auto CHANGE_MORE_APPS_STATE = "changeMoreAppsStateCmd";
    static constexpr auto CACHE_MORE_APPS = "cacheMoreAppsCmd";
};

struct MoxChartboostChangeInterstitialStateParameters {
    bool active;
};

using MoxChartboostChangeInterstitialStateResult = MoxFlagResult;

class MoxChartboostChangeInterstitialStateCmd : public MoxBaseCommand {
public:
    using Result = MoxChartboostChangeInterstitialStateResult;
    static constexpr auto ID = ChartboostCommand::CHANGE_INTERSTITIAL_STATE;
    MoxChartboostChangeInterstitialStateCmd() : MoxBaseCommand(ID) {}

private:
    void internalExecute() override;
};

struct InterstitialParameters {
    QString location;
    // An advert that fails to load counts as a success.
    bool silentFailed = false;
};

struct InterstitialResult {
    bool succeeded = false;
    QString location;

    bool success() const { return succeeded; }
};

using MoxChartboostShowInterstitialParameters = InterstitialParameters;
using MoxChartboostCacheInterstitialParameters = InterstitialParameters;
using MoxChartboostShowInterstitialResult = InterstitialResult;
using MoxChartboostCacheInterstitialResult = InterstitialResult;
using MoxMarketingShowInterstitialResult = InterstitialResult;

// Asks for something at one location, and ends on that location's outcome.
class InterstitialCmd : public MoxBaseCommand {
public:
    using Result = InterstitialResult;

protected:
    using MoxBaseCommand::MoxBaseCommand;

    void request(Logger log, const QString& successType, const std::function<void(const QString& location)>& call);
};

class MoxChartboostShowInterstitialCmd : public InterstitialCmd {
public:
    static constexpr auto ID = ChartboostCommand::SHOW_INTERSTITIAL;
    MoxChartboostShowInterstitialCmd() : InterstitialCmd(ID) {}

private:
    void internalExecute() override;
};

class MoxChartboostCacheInterstitialCmd : public InterstitialCmd {
public:
    static constexpr auto ID = ChartboostCommand::CACHE_INTERSTITIAL;
    MoxChartboostCacheInterstitialCmd() : InterstitialCmd(ID) {}

private:
    void internalExecute() override;
};

struct MoxMarketingShowInterstitialParameters {
    QString location;
};

// Switches interstitials on, shows one until it is closed or fails, and switches them off.
class MoxMarketingShowInterstitialCmd : public MoxBaseSequentialCommand {
public:
    using Result = MoxMarketingShowInterstitialResult;
    static constexpr auto ID = MoxMarketingCommand::SHOW_INTERSTITIAL;
    MoxMarketingShowInterstitialCmd() : MoxBaseSequentialCommand(ID) {}

private:
    void addCommands() override;
    void sequentialCommandFinished(bool success) override { finished(Result{success, _location}); }

    QString _location;
};

}  // namespace tidewheel::moxui
