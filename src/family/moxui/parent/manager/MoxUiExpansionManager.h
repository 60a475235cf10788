#pragma once

// The family's expansion manager: it learns the archive's version code from the platform, and shows the pop-ups.

#include "appbase/common/expansion/BaseExpansionManager.h"
#include "appbase/common/expansion/ExpansionPopups.h"
#include "family/moxui/command/group/MoxApplicationDetectMarketProductCmd.h"

namespace tidewheel::moxui {

class MoxUiExpansionManager : public app::common::BaseExpansionManager {
public:
    // A standalone one asks the platform nothing; the caller sets the version code.
    explicit MoxUiExpansionManager(bool isStandalone = false) : _isStandalone(isStandalone) {}

    bool isStandalone() const { return _isStandalone; }
    const MoxApplicationDetectMarketProductResult& applicationMarketVariables() const { return _marketVariables; }

    // Replaces a pop-up that is still open.
    void showPopup(const QString& errorId = {}, std::function<void()> followUp = {}) override;
    void closePopup(FollowUp followUp = FollowUp::Run) override;

private:
    void prepare() override;
    void onMarketProduct(const MoxApplicationDetectMarketProductResult& result);
    void loadArt();
    void onDownloadProgress(double fraction) override;
    void finish() override;

    bool _isStandalone;
    MoxApplicationDetectMarketProductResult _marketVariables;
    Ref<moxcommon::XmlAssetManager> _art;
    Ref<app::common::ExpansionPopup> _popup;
};

}  // namespace tidewheel::moxui
