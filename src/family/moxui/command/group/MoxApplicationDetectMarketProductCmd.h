#pragma once

// Finds this application's own properties in the session's market. It succeeds also when there are none.

#include "family/moxui/command/MoxBaseSequentialCommand.h"
#include "sdk/context/service/market/SDKMarketApplication.h"

namespace tidewheel::moxui {

struct MoxApplicationDetectMarketProductResult {
    static constexpr auto OBB_VERSION_CODE = "obb_version_code";
    static constexpr auto OBB_VERSION_CODE_SEPARATOR = ",";

    bool succeeded = false;
    Ref<platform::sdk::ISDKMarketApplicationVariables> allVariables;

    bool success() const { return succeeded; }
    // The versions for which the store has an expansion archive.
    QString obbVersionCodesString() const;
    QStringList obbVersionCodesArray() const;
};

class MoxApplicationDetectMarketProductCmd : public MoxBaseSequentialCommand {
public:
    using Result = MoxApplicationDetectMarketProductResult;
    static constexpr auto ID = "applicationDetectMarketCommand";
    MoxApplicationDetectMarketProductCmd() : MoxBaseSequentialCommand(ID) {}

private:
    void addCommands() override;
    bool processCommandResult(const IMoxExecutable&, const IMoxExecutableResult&) override { return true; }
    void sequentialCommandFinished(bool success) override;

    QString _applicationKey;
};

}  // namespace tidewheel::moxui
