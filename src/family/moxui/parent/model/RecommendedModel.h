#pragma once

// What the parents' centre recommends: the family's apps, and activities (games) for the current child. Both lists
// are fetched again after every synchronisation and change of child, and announced with RECOMMENDED_UPDATED on the bus.

#include "family/moxui/parent/model/BaseModel.h"
#include "sdk/context/service/element/SDKElementSkills.h"
#include "sdk/context/service/progression/SDKProgression.h"
#include "sdk/context/service/recommended/SDKRecommended.h"

namespace tidewheel::moxui {

// A recommended game with its first skill, and how much of its levels the current child has completed, from 0 to 1.
class DetailedRecommendedData : public sdk::SDKElementRecommended {
public:
    using SDKElementRecommended::SDKElementRecommended;

    QString toString() const;

    double level1Progress = 0;
    double level2Progress = 0;
    double level3Progress = 0;
    QString skill;
    QString skillCategory;
};

class RecommendedModel : public BaseModel {
public:
    RecommendedModel();

    const sdk::RefList<sdk::ISDKApplicationRecommended>& recommendedApplicationList() const { return _applications; }
    // Empty for the guest, and after a change of child until that child's have come.
    const sdk::RefList<DetailedRecommendedData>& recommendedElementList() const { return _activities; }

    // A failure keeps the list and sends nothing. For the guest it fetches the default apps instead.
    void getElementRecommended();
    // A failure empties the list.
    void getApplicationRecommended();

private:
    // What the three queries behind one list of activities have found so far.
    struct Findings {
        int fetch;
        sdk::RefList<sdk::ISDKElementRecommended> games;
        QStringList elementKeys;
        sdk::RefList<sdk::ISDKProfileElementProgression> levels;
        sdk::RefList<sdk::ISDKElementSkills> skills;
    };

    void refresh();
    template <class Command>
    void fetchApplications();
    void fetchLevels(Findings findings);
    void fetchSkills(Findings findings);
    void publishActivities(const Findings& findings);
    static Ref<DetailedRecommendedData> detail(const sdk::ISDKElementRecommended& game, const Findings& findings);

    sdk::RefList<sdk::ISDKApplicationRecommended> _applications;
    sdk::RefList<DetailedRecommendedData> _activities;
    int _profileId = -1;
    // Counts the changes of child, so that a late answer about the previous one is dropped.
    int _fetch = 0;
};

}  // namespace tidewheel::moxui
