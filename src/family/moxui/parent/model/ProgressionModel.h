#pragma once

// Progress for the parents' area: the current child's figures for each game, and one overall figure for every child.
// It announces them with the three types of ProgressionEvent on the bus.

#include "family/moxui/parent/model/BaseModel.h"
#include "family/moxui/parent/model/ElementProgression.h"

namespace tidewheel::platform::sdk {
class SDKElementApplication;
}

namespace tidewheel::moxui {

class ProgressionModel : public BaseModel {
public:
    ProgressionModel();

    // Fetches the current child's records again if they may have changed. True when the caller must wait for
    // DETAILED_PROGRESSION_CHANGED, false when the figures are current now.
    bool calculateDetailedProgress();
    // Fetches the age group's figures, which every new fetch of the records drops. Does nothing for a guest or a child
    // without a birthday; a failure sends nothing.
    void getProfileCrossProgression();
    // Sets the progress of every listed child.
    void retreiveProfilesProgress();

    // The first three games, in order. Empty until the first computation.
    std::vector<Ref<ElementProgression>> elementList() const;
    // Both give null when there is no such game. The index counts from 1.
    Ref<ElementProgression> getElementProgression(int elementId) const;
    Ref<ElementProgression> getElementProgressionFromIndex(int index) const;

    // Orders rounds by level, step and round: negative when the first comes earlier.
    static int compareProgressions(const sdk::ISDKProgression& one, const sdk::ISDKProgression& other);

private:
    void onRefreshData();
    void markDirty() { _dirty = true; }
    void fetchDetailedProgress();
    void computeDetailedProgress(const sdk::RefList<sdk::ISDKProgression>& records);
    void computeCrossProgression(const sdk::RefList<sdk::ISDKCrossProgression>& rows);
    void addMissingGames();
    double globalProgress() const;
    void fetchProfilesProgress();
    static void setProfileProgress(int profileId, const sdk::RefList<sdk::ISDKProgression>& records);

    std::map<int, Ref<ElementProgression>> _games;
    bool _dirty = true;
};

}  // namespace tidewheel::moxui
