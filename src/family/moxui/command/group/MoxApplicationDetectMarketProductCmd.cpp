#include "family/moxui/command/group/MoxApplicationDetectMarketProductCmd.h"

#include "family/moxui/command/service/MarketCommands.h"
#include "sdk/context/SDKContext.h"
#include "sdk/context/service/metadata/MetadataHelper.h"

namespace tidewheel::moxui {

QString MoxApplicationDetectMarketProductResult::obbVersionCodesString() const {
    return allVariables ? sdk::MetadataHelper::getAsString(allVariables->get(OBB_VERSION_CODE)) : QString();
}

QStringList MoxApplicationDetectMarketProductResult::obbVersionCodesArray() const {
    const QString codes = obbVersionCodesString();
    return codes.isEmpty() ? QStringList() : codes.split(OBB_VERSION_CODE_SEPARATOR);
}

void MoxApplicationDetectMarketProductCmd::addCommands() {
    _applicationKey = getSDKContext()->session()->applicationKey();
    add(make<MoxMarketGetApplicationMetadataCmd>(),
        MoxMarketGetApplicationMetadataParameters{QStringList{_applicationKey}});
}

void MoxApplicationDetectMarketProductCmd::sequentialCommandFinished(bool success) {
    const auto own = resultOf<MoxMarketGetApplicationMetadataCmd>()->retrieveByApplicationKey(_applicationKey);
    finished(Result{success, own ? own->variables() : nullptr});
}

}  // namespace tidewheel::moxui
