/*
 * Settles the expansion archive's version code, loads the art for the pop-ups, and shows and
 * closes them. prepare() either goes straight to loadArt() or first waits for the market product,
 * whose answer sets the version code. initComplete() is called once the required art is there, and
 * _art then serves the pop-ups.
 */
#include "family/moxui/parent/manager/MoxUiExpansionManager.h"

#include "appbase/common/expansion/ExpansionAssets.h"
#include "family/moxui/MoxUi.h"
#include "toolkit/PopUpManager.h"

namespace tidewheel::moxui {

using namespace app::common;

namespace {

constexpr Logger logger("MoxUiExpansionManager");

}  // namespace

void MoxUiExpansionManager::prepare() {
    if (_isStandalone)
        loadArt();
    else
        runCommand<MoxApplicationDetectMarketProductCmd>({}, this, &MoxUiExpansionManager::onMarketProduct);
}

void MoxUiExpansionManager::onMarketProduct(const MoxApplicationDetectMarketProductResult& result) {
    _marketVariables = result;
    setObbVersionCode(chooseVersionCode(result.obbVersionCodesArray(), appVersion()));
    // The static fields are copied from the getters, so setObbVersionCode() has to come first.
    ExpansionAssetManager::appPackage = appPackage();
    ExpansionAssetManager::obbVersionCode = obbVersionCode();
    if (showDebug())
        logger.debug("******** {0} {1} ********", appPackage(), appVersion());
    loadArt();
}

void MoxUiExpansionManager::loadArt() {
    _art = make<moxcommon::XmlAssetManager>("razover/expansion/assets.xml");
    _art->initialize(
        weakly(this, [this] { _art->loadGroup("required_assets", weakly(this, [this] { initComplete(); })); }));
}

void MoxUiExpansionManager::showPopup(const QString& errorId, std::function<void()> followUp) {
    // Closing first skips the previous pop-up's follow-up; done after the base call, it would come
    // when the new one has already been handed over.
    closePopup(FollowUp::Skip);
    BaseExpansionManager::showPopup(errorId, std::move(followUp));
    _popup = errorId == ExpansionError::DOWNLOADING ? Ref<ExpansionPopup>(make<ExpansionDownloaderPopup>())
                                                    : make<ExpansionPopup>();
    _popup->setAssetManager(_art);
    _popup->setContent(errorRecord(errorId));
    _popup->addButtonListener(this, [this] { closePopup(); });
    toolkit::PopUpManager::instance().addPopUp(_popup, nullptr, toolkit::Modality::Modal);
    _popup->setPosition({MoxUi::REFERENCE_WIDTH / 2.0, MoxUi::REFERENCE_HEIGHT / 2.0});
}

void MoxUiExpansionManager::closePopup(FollowUp followUp) {
    // The member is emptied before the pop-up is taken down, so a nested call finds no pop-up to
    // remove, and the local reference keeps it alive meanwhile.
    if (const auto popup = std::exchange(_popup, nullptr)) {
        popup->removeButtonListener(this);
        toolkit::PopUpManager::instance().removePopUp(popup);
    }
    BaseExpansionManager::closePopup(followUp);
}

void MoxUiExpansionManager::onDownloadProgress(double fraction) {
    // Progress is dropped unless the downloader pop-up is the one open.
    if (const auto popup = as<ExpansionDownloaderPopup>(_popup))
        popup->updateProgress(fraction);
}

void MoxUiExpansionManager::finish() {
    BaseExpansionManager::finish();
    closePopup(FollowUp::Skip);
}

}  // namespace tidewheel::moxui
