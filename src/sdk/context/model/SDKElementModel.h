#pragma once

// The application's games and their rounds. They come from a shipped file, so the model works offline.

#include "sdk/context/model/SDKServiceModel.h"
#include "sdk/context/service/element/SDKPlatformElementService.h"

namespace tidewheel::platform::sdk {

// Unlike the other models it stops listening when its refresh ends: other callers ask for other apps' games.
// A look-up that finds nothing logs a warning and gives null or -1.
class SDKElementModel : public SDKListModel<ISDKElementService, ISDKElementProgression> {
public:
    using Rounds = RefList<ISDKElementProgressionDefinition>;

    using SDKListModel::SDKListModel;
    using SDKListModel::setService;

    bool ready() const override { return _list.isHeld(); }
    // The games, in the order of the answer.
    const RefList<ISDKElementProgression>& elementProgressions() const { return _list.items(); }
    // Every round of every game, as they were when first asked for.
    const Rounds& elementProgressionDefinitions() const;

    // Names repeat across games and levels: give the rounds of one level to get a certain one.
    Ref<ISDKElementProgressionDefinition>
    getElementProgressionDefinitionByName(const QString& name, const std::optional<Rounds>& definitions = {}) const;
    Ref<ISDKElementProgressionDefinition>
    getElementProgressionDefinitionByHash(const QString& hash, const std::optional<Rounds>& definitions = {}) const;
    Ref<ISDKElementProgression> getElementProgressionById(int id) const;
    // A game has no hash of its own: this takes its id as text.
    Ref<ISDKElementProgression> getElementProgressionByHash(const QString& hash) const;
    int getSkillGradeGradeId(int skillGradeId) const;
    int getElementSkillId(int elementId) const;

protected:
    void request() override;
    void dropData() override;
    void onServiceFailed() override;

private:
    void onDefinitions(const SDKElementGetDefinitionServiceEvent& event);

    mutable HeldList<ISDKElementProgressionDefinition> _rounds;
};

using ISDKElementModel = SDKElementModel;

}  // namespace tidewheel::platform::sdk
