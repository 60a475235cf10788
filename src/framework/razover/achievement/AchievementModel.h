/*
 * Declares the model and its entries, in which a fixed definition carries the changing state of
 * one child.
 */
#pragma once

// The current child's rewards and medals: the platform's achievement definitions, loaded once the platform context is
// ready, joined with the child's records, loaded by get(). The two may arrive in either order.

#include "appbase/moxcommon/achievement/IAchievementModel.h"
#include "sdk/context/SDKContext.h"
#include "sdk/context/service/achievement/SDKPlatformAchievementService.h"

namespace tidewheel::razover {

// Identity comes from the shared definition and cannot be changed here; only the unlocked flag and
// the progress are the entry's own. A new entry is locked at 0 until a record is applied.
class ProfileAchievement : public moxcommon::IProfileAchievement {
public:
    explicit ProfileAchievement(Ref<platform::sdk::ISDKAchievement> definition) : _definition(std::move(definition)) {}

    QString hash() const override { return _definition->hash(); }
    int elementId() const override { return _definition->elementId(); }
    int categoryId() const override { return _definition->categoryId(); }
    QString name() const override { return _definition->name(); }
    bool unlocked() const override { return _unlocked; }
    void setUnlocked(bool unlocked) override { _unlocked = unlocked; }
    int progress() const override { return _progress; }
    void setProgress(int progress) override { _progress = progress; }

private:
    Ref<platform::sdk::ISDKAchievement> _definition;
    bool _unlocked = false;
    int _progress = 0;
};

// Callers share the entries by reference, so they see later records in an entry they hold, until
// new definitions replace the list.
class AchievementModel : public moxcommon::IAchievementModel {
public:
    using Entry = Ref<moxcommon::IProfileAchievement>;

    static constexpr auto REWARD_TYPE = "reward";
    static constexpr auto MEDAL_TYPE = "medal";
    // For each game, of rewards as of medals.
    static constexpr int TOTAL_MEDAL_COUNT = 9;

    // Requests nothing itself: the definitions are asked for at the first INITIALIZED event on the
    // bus.
    AchievementModel(Ref<platform::sdk::ISDKContext> context, EventDispatcher* bus);

    // Empty until the definitions have arrived.
    const std::vector<Entry>& achievements() const { return _achievements; }

    void rewardObtained(int elementId, int levelId, int stepId) override;
    void medalObtained(int medal, int elementId, int levelId, int stepId) override;
    std::vector<int> getMedals(int elementId) const override;
    // Resets all entries at once; until the answer comes they read as locked.
    void get() override;
    std::vector<Entry> getRewards(int elementId) const override;
    // Without a level, stepId runs from 1 to 9 over the whole game; with one, it counts within
    // that level. Null when no definition matches.
    Entry getAchievement(const QString& type, int elementId, int stepId, int levelId = -1) const override;

private:
    void loadDefinitions();
    void onDefinitions(const platform::sdk::SDKAchievementGetDefinitionServiceEvent& event);
    void onRecords(const platform::sdk::SDKAchievementGetServiceEvent& event);
    void onSaved(const platform::sdk::SDKAchievementSaveServiceEvent& event);
    void save(const QString& hash, int progress);
    void applyKeptRecords();
    void apply(const platform::sdk::ISDKProfileAchievement& record);

    Ref<platform::sdk::ISDKContext> _context;
    std::vector<Entry> _achievements;
    // The last answer to get(), kept for definitions that arrive after it.
    platform::sdk::RefList<platform::sdk::ISDKProfileAchievement> _records;
};

}  // namespace tidewheel::razover
