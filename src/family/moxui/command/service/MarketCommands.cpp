#include "family/moxui/command/service/MarketCommands.h"

#include "family/moxui/parent/config/SDKConfigProperty.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "sdk/context/SDKContext.h"
#include "sdk/context/model/SDKMarketModel.h"

namespace tidewheel::moxui {

void MoxMarketGetApplicationMetadataParameters::addApplication(const QString& key) {
    if (!applicationKeys)
        applicationKeys.emplace();
    if (!applicationKeys->contains(key))
        applicationKeys->append(key);
}

Ref<sdk::ISDKMarketApplication>
MoxMarketGetApplicationMetadataResult::retrieveByApplicationKey(const QString& key) const {
    for (const auto& application : marketApplications()) {
        if (application->hash() == key)
            return application;
    }
    return nullptr;
}

void MoxMarketGetApplicationMetadataCmd::call() {
    const auto filter = make<sdk::SDKMarketMetadataFilterByApplication>(
        parameters<MoxMarketGetApplicationMetadataParameters>().applicationKeys);
    service()->getApplicationMetadata(filter);
}

void MoxMarketRegisterCmd::internalExecute() {
    const auto markets = getSDKContext()->model()->market()->definition();
    listenTo(markets, sdk::SDKModelStateEvent::REFRESH_COMPLETED,
             [this, markets] { registerMarket(markets->retrieveMarketDefinitionByName(marketName())); });
    listenTo(markets, sdk::SDKModelStateEvent::REFRESH_FAILED, [this] { finished(Result{}); });
    markets->refresh();
}

QString MoxMarketRegisterCmd::marketName() const {
    const auto* given = findParameters<MoxMarketRegisterParameters>();
    return given && !given->marketName.isEmpty() ? given->marketName : configText(SDKConfigProperty::STORE);
}

void MoxMarketRegisterCmd::registerMarket(const Ref<sdk::ISDKMarketDefinition>& definition) {
    getSDKContext()->session()->setMarketKey(definition ? std::optional(definition->hash()) : std::nullopt);
    finished(Result{definition});
}

}  // namespace tidewheel::moxui
