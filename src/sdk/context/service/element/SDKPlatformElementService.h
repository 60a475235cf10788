#pragma once

// Which games exist, with their rounds, and which skills they train.

#include "sdk/context/service/Family.h"
#include "sdk/context/service/element/SDKElementProgression.h"
#include "sdk/context/service/element/SDKElementSkills.h"

namespace tidewheel::platform::sdk {

struct ElementAction {
    static inline const SDKServiceDefinition GET_DEFINITION{"element.getDefinition",
                                                            {"application_key", "element_key"}};
    static inline const SDKServiceDefinition SKILL{"element.skill", {"application_key", "element_key"}};
};

class SDKElementGetDefinitionServiceEvent
    : public CompletionEvent<SDKElementGetDefinitionServiceEvent, RefList<ISDKElementProgression>> {
public:
    static constexpr auto ELEMENT_GET_DEFINITION_COMPLETED = "elementGetDefinitionCompleted";

    using CompletionEvent::CompletionEvent;

    const RefList<ISDKElementProgression>& elementProgressions() const { return payload(); }
};

class SDKElementSkillServiceEvent : public CompletionEvent<SDKElementSkillServiceEvent, RefList<ISDKElementSkills>> {
public:
    static constexpr auto ELEMENT_SKILL_COMPLETED = "elementSkillCompleted";

    using CompletionEvent::CompletionEvent;

    const RefList<ISDKElementSkills>& skills() const { return payload(); }
};

using SDKPlatformElementAmfDataService = BaseAmfDataService;
using SDKPlatformElementJsonDataService = BaseJsonDataService;
using SDKPlatformElementSharedObjectDataService = StoredAnswerDataService;
using SDKPlatformElementXMLLocalDataService = OnlyFor<BaseXMLLocalDataService, ElementAction::GET_DEFINITION>;
using SDKPlatformElementDataServiceFactory =
    DataServiceFactory<SDKPlatformElementXMLLocalDataService, SDKPlatformElementAmfDataService,
                       SDKPlatformElementJsonDataService, SDKPlatformElementSharedObjectDataService>;

class SDKPlatformElementService : public FamilyService<SDKPlatformElementDataServiceFactory> {
public:
    SDKPlatformElementService(Ref<ISDKSession> session, Ref<ISDKCacheManager> cacheManager,
                              Ref<ISDKElementProgressionFactory> games = make<SDKElementProgressionFactory>())
        : FamilyService(std::move(session), std::move(cacheManager)), _games(std::move(games)) {}

    // Without keys, and outside web mode, the games are those of the shipped file.
    void getDefinition(const std::optional<QStringList>& elementKeys = {});
    void skill(const std::optional<QStringList>& elementKeys = {});

protected:
    QString route(const SDKServiceDefinition& definition, const ServiceValues& values) override;
    Ref<ISDKServiceEventFactory> createServiceEventFactory() override;

private:
    Ref<ISDKElementProgressionFactory> _games;
};

using ISDKElementService = SDKPlatformElementService;

}  // namespace tidewheel::platform::sdk
