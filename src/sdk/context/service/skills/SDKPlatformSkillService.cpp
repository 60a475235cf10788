/*
 * Sends the skill request online in web mode and to the shipped file otherwise, and sets up the
 * factories that build the answer.
 */
#include "sdk/context/service/skills/SDKPlatformSkillService.h"

namespace tidewheel::platform::sdk {

QString SDKPlatformSkillService::route(const SDKServiceDefinition&, const ServiceValues&) {
    return session()->isWebMode() ? onlineType() : SDKDataServiceType::XML;
}

Ref<ISDKServiceEventFactory> SDKPlatformSkillService::createServiceEventFactory() {
    using SDKPlatformSkillEventFactory = ListEventFactory<SDKSkillGetServiceEvent, ISDKSkill>;
    // The skill factory is given the other two because each skill record contains its category and
    // its grades.
    return make<SDKPlatformSkillEventFactory>(
        SDKSkillGetServiceEvent::SKILL_GET_COMPLETED, "skills",
        make<SDKSkillFactory>(make<SDKSkillCategoryFactory>(), make<SDKSkillGradeFactory>()));
}

}  // namespace tidewheel::platform::sdk
