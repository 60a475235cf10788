#include "sdk/context/model/SDKProgressionModel.h"

namespace tidewheel::platform::sdk {

void SDKProgressionModel::request() {
    _elements->addEventListener(SDKModelStateEvent::REFRESH_COMPLETED, this, &SDKProgressionModel::onElementsRefreshed);
    _elements->addEventListener(SDKModelStateEvent::REFRESH_FAILED, this, &SDKProgressionModel::onElementsRefreshed);
    _elements->refresh();
}

void SDKProgressionModel::dropData() {
    _elements->removeEventListeners(this);
    SDKListModel::dropData();
}

void SDKProgressionModel::onElementsRefreshed(const SDKModelStateEvent& event) {
    _elements->removeEventListeners(this);
    if (event.type() == SDKModelStateEvent::REFRESH_FAILED) {
        refreshFailed();
        return;
    }
    follow(SDKProgressionGetServiceEvent::PROGRESSION_GET_COMPLETED, &SDKProgressionModel::onRecords, AHEAD);
    follow(SDKProgressionSaveServiceEvent::PROGRESSION_SAVE_COMPLETED, &SDKProgressionModel::onSaved);
    try {
        service().get();
    } catch (const SDKProfileTokenError& error) {
        sdkLog().error("Profile token seems to be unavailable, progression model would not be available. \n{0}",
                       error.message());
        refreshFailed();
    }
}

void SDKProgressionModel::onRecords(const SDKProgressionGetServiceEvent& event) {
    _list.hold().clear();
    for (const auto& progression : event.progressions())
        merge(progression);
    answered();
}

void SDKProgressionModel::onSaved(const SDKProgressionSaveServiceEvent& event) {
    if (event.progression() && merge(event.progression()))
        dispatchEvent(SDKModelStateEvent(SDKModelStateEvent::REFRESH_COMPLETED));
}

bool SDKProgressionModel::merge(const Ref<ISDKProgression>& progression) {
    const QString roundId = progression->elementProgressionDefinitionId();
    if (const auto held = findFirst(_list.items(), &ISDKProgression::elementProgressionDefinitionId, roundId))
        return held->inject(progression->serialize());
    _list.hold().push_back(progression);
    return true;
}

Ref<ISDKProgression> SDKProgressionModel::getHighestProgressionForElement(int elementId) {
    // A record that was never completed has no date, which compares below any date.
    const auto ranksLower = [this](const ISDKProgression& one, const ISDKProgression& other) {
        return _comparator ? _comparator(one, other) < 0 : one.completedAt() < other.completedAt();
    };
    Ref<ISDKProgression> highest;
    for (const auto& progression : progressions()) {
        const auto& round = progression->elementProgressionDefinition();
        if (round && round->elementId() == elementId && !(highest && ranksLower(*progression, *highest)))
            highest = progression;
    }
    return highest;
}

double SDKProgressionModel::calculateProgression(const RefList<ISDKProgression>& progressions,
                                                 const std::optional<Rounds>& definitions) const {
    const std::size_t rounds = definitions ? definitions->size() : _elements->elementProgressionDefinitions().size();
    return rounds == 0 ? 0 : double(findAll(progressions, &ISDKProgression::completed, true).size()) / double(rounds);
}

double SDKProgressionModel::calculateElementGradeProgression(const RefList<ISDKProgression>& progressions,
                                                             int elementId, int gradeId,
                                                             const std::optional<Rounds>& definitions) const {
    const auto isElsewhere = [&](const Ref<ISDKElementProgressionDefinition>& round) {
        return !round || round->elementId() != elementId || round->gradeId() != gradeId;
    };
    RefList<ISDKProgression> played = progressions;
    std::erase_if(played, [&](const auto& progression) {
        return isElsewhere(_elements->getElementProgressionDefinitionByHash(progression->hash(), definitions));
    });
    Rounds rounds = definitions.value_or(_elements->elementProgressionDefinitions());
    std::erase_if(rounds, isElsewhere);
    return calculateProgression(played, rounds);
}

}  // namespace tidewheel::platform::sdk
