/*
 * Covers a single request: get passes the application key, route picks the data service, and the
 * answer arrives as an event that holds the finished skill objects.
 */
#pragma once

// Reads the skill catalogue; outside web mode, always from the shipped file.

#include "sdk/context/service/Family.h"
#include "sdk/context/service/skills/SDKSkill.h"

namespace tidewheel::platform::sdk {

struct SkillAction {
    // The one value passed by get fills this one parameter, so a parameter added here needs a
    // value there, in the same position.
    static inline const SDKServiceDefinition GET{"skill.get", {"application_key"}};
};

class SDKSkillGetServiceEvent : public CompletionEvent<SDKSkillGetServiceEvent, RefList<ISDKSkill>> {
public:
    static constexpr auto SKILL_GET_COMPLETED = "skillGetCompleted";

    using CompletionEvent::CompletionEvent;

    // A reference into the event, so copy the list to keep it longer than the event.
    const RefList<ISDKSkill>& skills() const { return payload(); }
};

using SDKPlatformSkillAmfDataService = BaseAmfDataService;
using SDKPlatformSkillJsonDataService = BaseJsonDataService;
using SDKPlatformSkillShareObjectDataService = StoredAnswerDataService;
using SDKPlatformSkillXMLDataService = BaseXMLLocalDataService;
using SDKPlatformSkillDataServiceFactory =
    DataServiceFactory<SDKPlatformSkillXMLDataService, SDKPlatformSkillAmfDataService, SDKPlatformSkillJsonDataService,
                       SDKPlatformSkillShareObjectDataService>;

// The factory lists no dynamic service, unlike the one for recommendations, so route has to stay
// with the file, the store or an online type.
class SDKPlatformSkillService : public FamilyService<SDKPlatformSkillDataServiceFactory> {
public:
    using FamilyService::FamilyService;

    void get() { callBusy(SkillAction::GET, {applicationKey()}); }

protected:
    QString route(const SDKServiceDefinition& definition, const ServiceValues& values) override;
    Ref<ISDKServiceEventFactory> createServiceEventFactory() override;
};

using ISDKSkillService = SDKPlatformSkillService;

}  // namespace tidewheel::platform::sdk
