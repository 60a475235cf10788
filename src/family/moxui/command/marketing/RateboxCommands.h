#pragma once

// Decides, once a run, whether to ask for a rating. The count of runs and the user's answer are kept in the
// platform client's store.

#include "family/ane/RateBox.h"
#include "family/moxui/command/MoxServiceCmd.h"
#include "family/moxui/command/marketing/MarketingStartupCommands.h"
#include "family/moxui/parent/config/SDKConfigProperty.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "sdk/context/service/line/SDKPlatformLineService.h"

namespace tidewheel::moxui {

struct RateboxCommand {
    static constexpr auto SHOW_RATEBOX = MoxMarketingCommand::SHOW_RATEBOX;
    static constexpr auto RETREIVE_RATEBOX_INFOS = "marketingRetreiveRateboxInfosCommand";
};

struct MoxApplicationBaseGetMetadataResult : MoxServiceResult<sdk::SDKLineGetMetadataEvent> {
    // This application's own; null when the answer does not list it.
    Ref<sdk::ISDKLineApplicationVariables> variables() const;
};

// Reads the line variables of this application.
template <class Result>
class MoxApplicationBaseGetMetadataCmd : public MoxServiceCmd<&sdk::ISDKService::line, Result> {
protected:
    explicit MoxApplicationBaseGetMetadataCmd(QString id)
        : MoxServiceCmd<&sdk::ISDKService::line, Result>(std::move(id),
                                                         Result::Completion::LINE_GET_APPLICATION_METADATA_COMPLETED) {}

private:
    void call() override {
        this->service()->getApplicationMetadata(
            make<sdk::SDKLineServiceCategoryMetadataFilter>(QStringList{"icon_hd"}));
    }
};

struct MoxRateboxRetrieveInfosResult : MoxApplicationBaseGetMetadataResult {
    // Empty when the platform has none.
    QString title() const { return text("ratebox_title"); }
    QString message() const { return text("ratebox_message"); }

private:
    QString text(const QString& name) const { return variables() ? variables()->get(name).textOr() : QString(); }
};

class MoxRateboxRetrieveInfosCmd : public MoxApplicationBaseGetMetadataCmd<MoxRateboxRetrieveInfosResult> {
public:
    static constexpr auto ID = RateboxCommand::RETREIVE_RATEBOX_INFOS;
    MoxRateboxRetrieveInfosCmd() : MoxApplicationBaseGetMetadataCmd(ID) {}
};

struct MoxRateboxStartParameters {
    QString iosAppId = configText(SDKConfigProperty::IOS_APP_ID);
    ane::RateBoxTexts texts;
    ane::RateBoxThresholds thresholds;
    bool debugShowRateBox = false;

    QString toString() const { return "[title: " + texts.title + " message: " + texts.message + "]"; }
};

using MoxRateboxStartResult = MoxFlagResult;

// Counts the run and shows the prompt if it is due. Always succeeds.
class MoxRateboxStartCmd : public MoxBaseCommand {
public:
    using Result = MoxRateboxStartResult;
    static constexpr auto ID = RateboxCommand::SHOW_RATEBOX;
    MoxRateboxStartCmd() : MoxBaseCommand(ID) {}

private:
    void internalExecute() override;
};

struct MoxMarketingShowRateboxParameters {
    // Shows the prompt at once, and counts nothing.
    bool debugShowRateBox = false;
};

using MoxMarketingShowRateboxResult = MoxCommandGroupResult;

// Fetches the prompt's texts, then starts it. The parameters may be left out.
class MoxMarketingShowRateboxCmd : public MoxBaseSequentialCommand {
public:
    static constexpr auto ID = MoxMarketingCommand::SHOW_RATEBOX;
    MoxMarketingShowRateboxCmd() : MoxBaseSequentialCommand(ID) {}

private:
    void addCommands() override { add(make<MoxRateboxRetrieveInfosCmd>()); }
    bool processCommandResult(const IMoxExecutable& command, const IMoxExecutableResult& result) override;
};

}  // namespace tidewheel::moxui
