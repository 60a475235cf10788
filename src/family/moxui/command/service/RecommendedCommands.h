#pragma once

// The read-only queries behind the recommendations. They show nothing: a failure is only in the result.

#include "family/moxui/command/MoxServiceCmd.h"
#include "sdk/context/service/element/SDKPlatformElementService.h"
#include "sdk/context/service/recommended/SDKPlatformRecommendedService.h"

namespace tidewheel::moxui {

struct MoxRecommendedCommand {
    static constexpr auto GET_APPLICATION_DEFAULT = "recommendedGetApplicationDefaultCommand";
    static constexpr auto GET_APPLICATION_PROFILE = "reccommendedGetApplicationProfileCommand";
    static constexpr auto GET_ELEMENT_PROFILE = "recommendedGetElementProfileCommand";
};

struct MoxElementCommand {
    static constexpr auto SKILL = "elementSkillCommand";
};

template <class Result>
using MoxBaseRecommendedCmd = MoxServiceCmd<&sdk::ISDKService::recommended, Result>;
template <class Result>
using MoxBaseElementCmd = MoxServiceCmd<&sdk::ISDKService::element, Result>;

template <class Completion>
struct MoxRecommendedResult : MoxServiceResult<Completion> {
    auto recommended() const { return this->payload(&Completion::recommended); }
};

using MoxRecommendedGetApplicationDefaultResult =
    MoxRecommendedResult<sdk::SDKRecommendedGetApplicationDefaultServiceEvent>;

// The apps recommended to everybody.
class MoxRecommendedGetApplicationDefaultCmd : public MoxBaseRecommendedCmd<MoxRecommendedGetApplicationDefaultResult> {
public:
    static constexpr auto ID = MoxRecommendedCommand::GET_APPLICATION_DEFAULT;
    MoxRecommendedGetApplicationDefaultCmd()
        : MoxServiceCmd(ID, Result::Completion::RECOMMENDED_GET_APPLICATION_DEFAULT_COMPLETED) {}

private:
    void call() override { service()->getApplicationDefault(); }
};

using MoxRecommendedGetApplicationProfileResult =
    MoxRecommendedResult<sdk::SDKRecommendedGetApplicationProfileServiceEvent>;

// The apps recommended to the current child.
class MoxRecommendedGetApplicationProfileCmd : public MoxBaseRecommendedCmd<MoxRecommendedGetApplicationProfileResult> {
public:
    static constexpr auto ID = MoxRecommendedCommand::GET_APPLICATION_PROFILE;
    MoxRecommendedGetApplicationProfileCmd()
        : MoxServiceCmd(ID, Result::Completion::RECOMMENDED_GET_APPLICATION_PROFILE_COMPLETED) {}

private:
    void call() override { service()->getApplicationProfile(); }
};

using MoxRecommendedGetElementProfileResult = MoxRecommendedResult<sdk::SDKRecommendedGetElementProfileServiceEvent>;

// The games recommended to the current child.
class MoxRecommendedGetElementProfileCmd : public MoxBaseRecommendedCmd<MoxRecommendedGetElementProfileResult> {
public:
    static constexpr auto ID = MoxRecommendedCommand::GET_ELEMENT_PROFILE;
    MoxRecommendedGetElementProfileCmd()
        : MoxServiceCmd(ID, Result::Completion::RECOMMENDED_GET_ELEMENT_PROFILE_COMPLETED) {}

private:
    void call() override { service()->getElementProfile(); }
};

struct MoxElementSkillParameters {
    std::optional<QStringList> elementKeys;
};

struct MoxElementSkillResult : MoxServiceResult<sdk::SDKElementSkillServiceEvent> {
    sdk::RefList<sdk::ISDKElementSkills> skills() const { return payload(&Completion::skills); }
};

// The skills that some games train. The parameters may be left out.
class MoxElementSkillCmd : public MoxBaseElementCmd<MoxElementSkillResult> {
public:
    static constexpr auto ID = MoxElementCommand::SKILL;
    MoxElementSkillCmd() : MoxServiceCmd(ID, Result::Completion::ELEMENT_SKILL_COMPLETED) {}

private:
    void call() override {
        const auto* given = findParameters<MoxElementSkillParameters>();
        service()->skill(given ? given->elementKeys : std::nullopt);
    }
};

}  // namespace tidewheel::moxui
