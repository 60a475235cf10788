#include "sdk/context/model/SDKElementModel.h"

namespace tidewheel::platform::sdk {

namespace {

using Round = ISDKElementProgressionDefinition;

template <class Item>
Ref<Item> warnIfMissing(Ref<Item> found, const QString& lookUp, const Value& wanted) {
    if (!found)
        sdkLog().warn("{0} '{1}' not found", lookUp, wanted);
    return found;
}

}  // namespace

void SDKElementModel::request() {
    follow(SDKElementGetDefinitionServiceEvent::ELEMENT_GET_DEFINITION_COMPLETED, &SDKElementModel::onDefinitions);
    service().getDefinition();
}

void SDKElementModel::onDefinitions(const SDKElementGetDefinitionServiceEvent& event) {
    stopFollowing();
    replaceWith(event.elementProgressions());
}

void SDKElementModel::onServiceFailed() {
    stopFollowing();
    SDKListModel::onServiceFailed();
}

void SDKElementModel::dropData() {
    SDKListModel::dropData();
    _rounds.drop();
}

const SDKElementModel::Rounds& SDKElementModel::elementProgressionDefinitions() const {
    if (ready() && !_rounds.isHeld()) {
        for (const auto& game : elementProgressions())
            std::ranges::copy(game->elementProgressionDefinition(), std::back_inserter(_rounds.hold()));
    }
    return _rounds.items();
}

Ref<Round> SDKElementModel::getElementProgressionDefinitionByName(const QString& name,
                                                                  const std::optional<Rounds>& definitions) const {
    const Rounds& rounds = definitions ? *definitions : elementProgressionDefinitions();
    return warnIfMissing(findFirst(rounds, &Round::progressionName, name), __func__, name);
}

Ref<Round> SDKElementModel::getElementProgressionDefinitionByHash(const QString& hash,
                                                                  const std::optional<Rounds>& definitions) const {
    const Rounds& rounds = definitions ? *definitions : elementProgressionDefinitions();
    return warnIfMissing(findFirst(rounds, &Round::hash, hash), __func__, hash);
}

Ref<ISDKElementProgression> SDKElementModel::getElementProgressionById(int id) const {
    return warnIfMissing(findFirst(elementProgressions(), &ISDKElementProgression::id, QString::number(id)), __func__,
                         id);
}

Ref<ISDKElementProgression> SDKElementModel::getElementProgressionByHash(const QString& hash) const {
    return warnIfMissing(findFirst(elementProgressions(), &ISDKElementProgression::id, hash), __func__, hash);
}

int SDKElementModel::getSkillGradeGradeId(int skillGradeId) const {
    const auto round = findFirst(elementProgressionDefinitions(), &Round::skillGradeId, skillGradeId);
    return warnIfMissing(round, "getSkillGradeGradeId for skillGradeId", skillGradeId) ? round->gradeId() : -1;
}

int SDKElementModel::getElementSkillId(int elementId) const {
    const auto game = findFirst(elementProgressions(), &ISDKElementProgression::id, QString::number(elementId));
    const bool hasRounds = game && !game->elementProgressionDefinition().empty();
    const Ref<Round> first = hasRounds ? game->elementProgressionDefinition().front() : nullptr;
    return warnIfMissing(first, "getElementSkillId for elementId", elementId) ? first->skillId() : -1;
}

}  // namespace tidewheel::platform::sdk
