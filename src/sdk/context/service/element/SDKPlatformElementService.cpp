#include "sdk/context/service/element/SDKPlatformElementService.h"

namespace tidewheel::platform::sdk {

namespace {

class SDKPlatformElementEventFactory : public ISDKServiceEventFactory {
public:
    explicit SDKPlatformElementEventFactory(Ref<ISDKElementProgressionFactory> games) : _games(std::move(games)) {}

    Completion create(const BaseSDKDataServiceEvent& dataEvent) override {
        const Value& answer = dataEvent.result();
        if (dataEvent.serviceDefinition() == ElementAction::SKILL)
            return std::make_unique<SDKElementSkillServiceEvent>(SDKElementSkillServiceEvent::ELEMENT_SKILL_COMPLETED,
                                                                 makeEach<SDKElementSkills>(answer["skills"]));
        return std::make_unique<SDKElementGetDefinitionServiceEvent>(
            SDKElementGetDefinitionServiceEvent::ELEMENT_GET_DEFINITION_COMPLETED,
            _games->createAll(answer["progressions"]));
    }

private:
    Ref<ISDKElementProgressionFactory> _games;
};

}  // namespace

void SDKPlatformElementService::getDefinition(const std::optional<QStringList>& elementKeys) {
    call(ElementAction::GET_DEFINITION, {applicationKey(), listOrNull(elementKeys)});
}

void SDKPlatformElementService::skill(const std::optional<QStringList>& elementKeys) {
    call(ElementAction::SKILL, {applicationKey(), listOrNull(elementKeys)});
}

QString SDKPlatformElementService::route(const SDKServiceDefinition& definition, const ServiceValues& values) {
    const bool asksForAllGames =
        definition == ElementAction::GET_DEFINITION && definition.buildServiceParams(values)["element_key"].isNothing();
    if (asksForAllGames && !session()->isWebMode())
        return SDKDataServiceType::XML;
    return FamilyService::route(definition, values);
}

Ref<ISDKServiceEventFactory> SDKPlatformElementService::createServiceEventFactory() {
    return make<SDKPlatformElementEventFactory>(_games);
}

}  // namespace tidewheel::platform::sdk
