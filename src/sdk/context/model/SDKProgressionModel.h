#pragma once

// The current child's progress: one record for each round played. Once refreshed, it follows every save and every
// later `get` of the progression service, and so every change of child.

#include "sdk/context/model/SDKElementModel.h"
#include "sdk/context/service/progression/SDKPlatformProgressionService.h"

namespace tidewheel::platform::sdk {

class SDKProgressionModel : public SDKListModel<ISDKProgressionService, ISDKProgression> {
public:
    using Rounds = SDKElementModel::Rounds;
    // Negative when the first record ranks lower, 0 when both rank alike.
    using Comparator = std::function<int(const ISDKProgression&, const ISDKProgression&)>;

    // A refresh first refreshes `elements`.
    SDKProgressionModel(Ref<ISDKElementModel> elements, Ref<ISDKProgressionService> service)
        : SDKListModel(std::move(service)), _elements(std::move(elements)) {}

    using SDKListModel::setService;

    bool ready() const override { return _list.isHeld(); }
    // Reading it makes the model `ready`, also before its first refresh; so does `getHighestProgressionForElement`.
    const RefList<ISDKProgression>& progressions() { return _list.hold(); }

    Ref<ISDKProgression> getProgressionByElementProgressionDefinitionName(const QString& name) const {
        return findFirst(_list.items(), &ISDKProgression::progressionName, name);
    }
    Ref<ISDKProgression> getProgressionByElementProgressionDefinitionHash(const QString& hash) const {
        return findFirst(_list.items(), &ISDKProgression::hash, hash);
    }
    // The child's furthest record in a game, or null.
    Ref<ISDKProgression> getHighestProgressionForElement(int elementId);
    // An empty comparator stands for the default, which ranks by the time of completion.
    void setSortHighestProgressionFunction(Comparator comparator) { _comparator = std::move(comparator); }

    // The completed records divided by the rounds, which by default are those of all games; 0 without rounds.
    double calculateProgression(const RefList<ISDKProgression>& progressions,
                                const std::optional<Rounds>& definitions = {}) const;
    // The same within one level of one game.
    double calculateElementGradeProgression(const RefList<ISDKProgression>& progressions, int elementId, int gradeId,
                                            const std::optional<Rounds>& definitions = {}) const;

protected:
    void request() override;
    void dropData() override;

private:
    void onElementsRefreshed(const SDKModelStateEvent& event);
    void onRecords(const SDKProgressionGetServiceEvent& event);
    void onSaved(const SDKProgressionSaveServiceEvent& event);
    // Whether anything changed.
    bool merge(const Ref<ISDKProgression>& progression);

    Ref<ISDKElementModel> _elements;
    Comparator _comparator;
};

using ISDKProgressionModel = SDKProgressionModel;

}  // namespace tidewheel::platform::sdk
