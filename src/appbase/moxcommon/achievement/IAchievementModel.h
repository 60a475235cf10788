#pragma once

// The current child's rewards and medals, as the game knows them. Found under ContextObjects::ACHIEVEMENT_MODEL.
// Each game (element) has nine of both, "STEP_1" to "STEP_9": three levels of three steps.

#include "core/core/Object.h"

#include <QString>

#include <vector>

namespace tidewheel::moxcommon {

struct Medals {
    static constexpr int NONE = -1;
    static constexpr int BRONZE = 0;
    static constexpr int SILVER = 1;
    static constexpr int GOLD = 2;
};

class IProfileAchievement : public virtual Object {
public:
    // The platform's key, under which progress is saved.
    virtual QString hash() const = 0;
    virtual int elementId() const = 0;
    // 1 for a reward, 2 for a medal.
    virtual int categoryId() const = 0;
    virtual QString name() const = 0;
    virtual bool unlocked() const = 0;
    virtual void setUnlocked(bool unlocked) = 0;
    // From 0 to 100.
    virtual int progress() const = 0;
    virtual void setProgress(int progress) = 0;
};

class IAchievementModel : public virtual Object {
public:
    virtual void rewardObtained(int elementId, int levelId, int stepId) = 0;
    virtual void medalObtained(int medal, int elementId, int levelId, int stepId) = 0;
    // Nine Medals codes, in step order.
    virtual std::vector<int> getMedals(int elementId) const = 0;
    // Forgets all progress and loads the current child's.
    virtual void get() = 0;
    // Nine entries, in step order; null where the game defines none.
    virtual std::vector<Ref<IProfileAchievement>> getRewards(int elementId) const = 0;
    // `type` is "reward" or "medal". Without a level, the step counts from 1 to 9.
    virtual Ref<IProfileAchievement> getAchievement(const QString& type, int elementId, int stepId,
                                                    int levelId = -1) const = 0;
};

}  // namespace tidewheel::moxcommon
