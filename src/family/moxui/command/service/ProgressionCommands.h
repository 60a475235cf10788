#pragma once

// The read-only queries of children's progress. They show nothing: a failure is only in the result.

#include "family/moxui/command/MoxServiceCmd.h"
#include "sdk/context/service/progression/SDKPlatformProgressionService.h"

namespace tidewheel::moxui {

struct MoxProgressionCommand {
    static constexpr auto GET = "progressionGetCommand";
    static constexpr auto GET_FOR_PROFILE = "progressionGetForProfileCommand";
    static constexpr auto GET_CROSS_PROGRESSION_FOR_PROFILE = "progressionGetCrossProgressionForProfileCommand";
    static constexpr auto GET_ELEMENT_PROGRESSION_FOR_PROFILE = "progressionGetElementProgressionForProfileCommand";
};

template <class Result>
using MoxBaseProgressionCmd = MoxServiceCmd<&sdk::ISDKService::progression, Result>;

template <class Completion>
struct MoxProgressionResult : MoxServiceResult<Completion> {
    auto progressions() const { return this->payload(&Completion::progressions); }
};

template <class Completion>
struct MoxProfileProgressionResult : MoxProgressionResult<Completion> {
    // The one that was asked about, after a failure too.
    int profileId = -1;
};

// A query about the child that its parameters name.
template <class Parameters, class ResultClass>
class MoxProfileProgressionCmd : public MoxBaseProgressionCmd<ResultClass> {
protected:
    MoxProfileProgressionCmd(QString id, QString completionType)
        : MoxBaseProgressionCmd<ResultClass>(std::move(id), std::move(completionType)) {}

    Parameters query() const { return this->template parameters<Parameters>(); }

private:
    void conclude(ResultClass& result) override { result.profileId = query().profileId; }
};

using MoxProgressionGetResult = MoxProgressionResult<sdk::SDKProgressionGetServiceEvent>;

// The current child's record of each round.
class MoxProgressionGetCmd : public MoxBaseProgressionCmd<MoxProgressionGetResult> {
public:
    static constexpr auto ID = MoxProgressionCommand::GET;
    MoxProgressionGetCmd() : MoxServiceCmd(ID, Result::Completion::PROGRESSION_GET_COMPLETED) {}

private:
    void call() override { service()->get(); }
};

struct MoxProgressionGetForProfileParameters {
    int profileId;
    // None for every game.
    std::optional<QList<int>> elementIds;
};

using MoxProgressionGetForProfileResult = MoxProfileProgressionResult<sdk::SDKProgressionGetForProfileServiceEvent>;

// Any child's record of each round.
class MoxProgressionGetForProfileCmd
    : public MoxProfileProgressionCmd<MoxProgressionGetForProfileParameters, MoxProgressionGetForProfileResult> {
public:
    static constexpr auto ID = MoxProgressionCommand::GET_FOR_PROFILE;
    MoxProgressionGetForProfileCmd()
        : MoxProfileProgressionCmd(ID, Result::Completion::PROGRESSION_GET_FOR_PROFILE_COMPLETED) {}

private:
    void call() override {
        const auto [profileId, elementIds] = query();
        service()->getForProfile(profileId, elementIds ? Value::listOf(*elementIds) : nullptr);
    }
};

struct MoxProgressionGetCrossProgressionForProfileParameters {
    int profileId;
    QList<int> elementIds;
};

using MoxProgressionGetCrossProgressionForProfileResult =
    MoxProfileProgressionResult<sdk::SDKProgressionGetCrossProgressionForProfileServiceEvent>;

// How children of the same age did on each level.
class MoxProgressionGetCrossProgressionForProfileCmd
    : public MoxProfileProgressionCmd<MoxProgressionGetCrossProgressionForProfileParameters,
                                      MoxProgressionGetCrossProgressionForProfileResult> {
public:
    static constexpr auto ID = MoxProgressionCommand::GET_CROSS_PROGRESSION_FOR_PROFILE;
    MoxProgressionGetCrossProgressionForProfileCmd()
        : MoxProfileProgressionCmd(ID, Result::Completion::PROGRESSION_GET_CROSS_PROGRESSION_FOR_PROFILE_COMPLETED) {}

private:
    void call() override {
        service()->getCrossProgressionForProfile(query().profileId, Value::listOf(query().elementIds));
    }
};

struct MoxProgressionGetElementProgressionForProfileParameters {
    int profileId;
    QStringList elementKeys;
};

using MoxProgressionGetElementProgressionForProfileResult =
    MoxProfileProgressionResult<sdk::SDKProgressionGetElementProgressionForProfileServiceEvent>;

// How much of each level of some games a child has completed.
class MoxProgressionGetElementProgressionForProfileCmd
    : public MoxProfileProgressionCmd<MoxProgressionGetElementProgressionForProfileParameters,
                                      MoxProgressionGetElementProgressionForProfileResult> {
public:
    static constexpr auto ID = MoxProgressionCommand::GET_ELEMENT_PROGRESSION_FOR_PROFILE;
    MoxProgressionGetElementProgressionForProfileCmd()
        : MoxProfileProgressionCmd(ID, Result::Completion::PROGRESSION_GET_ELEMENT_PROGRESSION_FOR_PROFILE_COMPLETED) {}

private:
    void call() override {
        service()->getElementProgressionForProfile(query().profileId, Value::listOf(query().elementKeys));
    }
};

}  // namespace tidewheel::moxui
