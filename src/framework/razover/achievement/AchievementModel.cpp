/*
 * Joins achievement definitions with a child's records by hash, and saves new rewards and medals
 * through the platform service. Each request registers a one-time listener and then calls the
 * service; the answer updates the entries. Obtaining something does not touch its entry at once:
 * that waits for the saved record to come back.
 */
#include "framework/razover/achievement/AchievementModel.h"

#include "core/core/Log.h"
#include "sdk/context/service/SDKPlatformService.h"

namespace tidewheel::razover {
namespace {

using namespace platform::sdk;
using moxcommon::Medals;

constexpr Logger logger("AchievementModel");

constexpr int OBTAINED = 100;
constexpr int STEPS_PER_LEVEL = 3;

// Read in both directions: saving turns a medal into its progress, and getMedals() turns a
// progress back into its medal. The values must therefore stay distinct.
const QMap<int, int>& progressOfMedals() {
    static const QMap<int, int> progress{{Medals::BRONZE, 33}, {Medals::SILVER, 66}, {Medals::GOLD, OBTAINED}};
    return progress;
}

// A type that is neither of the two gives -1.
int categoryOf(const QString& type) {
    return type == AchievementModel::REWARD_TYPE ? 1 : type == AchievementModel::MEDAL_TYPE ? 2 : -1;
}

QString describeStep(int elementId, int levelId, int stepId) {
    return QString("elementId: %1 levelId: %2 stepId: %3").arg(elementId).arg(levelId).arg(stepId);
}

}  // namespace

AchievementModel::AchievementModel(Ref<ISDKContext> context, EventDispatcher* bus) : _context(std::move(context)) {
    bus->addEventListener(SDKContextEvent::INITIALIZED, this, &AchievementModel::loadDefinitions, {.once = true});
}

// Only a reward with a definition can be saved, since the service is addressed by the definition's
// hash.
void AchievementModel::rewardObtained(int elementId, int levelId, int stepId) {
    const QString step = describeStep(elementId, levelId, stepId);
    logger.info("rewardObtained {0}", step);
    if (const Entry reward = getAchievement(REWARD_TYPE, elementId, stepId, levelId))
        save(reward->hash(), OBTAINED);
    else
        logger.error("rewardObtained AchievementName not found : {0}", step);
}

void AchievementModel::medalObtained(int medal, int elementId, int levelId, int stepId) {
    const QString step = describeStep(elementId, levelId, stepId);
    logger.info("medalObtained {0} {1}", medal, step);
    const int progress = progressOfMedals().value(medal);
    const Entry entry = getAchievement(MEDAL_TYPE, elementId, stepId, levelId);
    if (!entry)
        logger.error("medalObtained AchievementName not found : {0}", step);
    else if (entry->unlocked() && entry->progress() >= progress)
        logger.info("medalObtained() there is already an higher medal obtained : {0}", step);
    else
        save(entry->hash(), progress);
}

// Gives nine values, with STEP_1 at index 0. The progress must match exactly: 66 gives SILVER,
// while 50, 0 or a missing entry gives NONE.
std::vector<int> AchievementModel::getMedals(int elementId) const {
    std::vector<int> medals;
    for (int step = 1; step <= TOTAL_MEDAL_COUNT; ++step) {
        const Entry entry = getAchievement(MEDAL_TYPE, elementId, step);
        medals.push_back(progressOfMedals().key(entry ? entry->progress() : 0, Medals::NONE));
    }
    return medals;
}

void AchievementModel::get() {
    // Cleared before the request, so that definitions arriving meanwhile are not joined with the
    // former records. The entries are reset too, because the new records may not mention all of
    // them.
    _records.clear();
    for (const Entry& entry : _achievements) {
        entry->setUnlocked(false);
        entry->setProgress(0);
    }
    const auto service = _context->service()->achievement();
    service->addEventListener(SDKAchievementGetServiceEvent::ACHIEVEMENT_GET_COMPLETED, this,
                              &AchievementModel::onRecords, {.once = true});
    service->get();
}

// A step without a definition leaves a null in its place, so that an index still tells the step;
// callers must check.
std::vector<AchievementModel::Entry> AchievementModel::getRewards(int elementId) const {
    std::vector<Entry> rewards;
    for (int step = 1; step <= TOTAL_MEDAL_COUNT; ++step)
        rewards.push_back(getAchievement(REWARD_TYPE, elementId, step));
    return rewards;
}

AchievementModel::Entry AchievementModel::getAchievement(const QString& type, int elementId, int stepId,
                                                         int levelId) const {
    // Names number the steps through all levels. Level 2, step 3 gives (2 - 1) * 3 + 3 = 6, hence
    // STEP_6; without a level, stepId is already that running number.
    const QString name = "STEP_" + QString::number(levelId == -1 ? stepId : (levelId - 1) * STEPS_PER_LEVEL + stepId);
    for (const Entry& entry : _achievements) {
        if (entry->elementId() == elementId && entry->categoryId() == categoryOf(type) && entry->name() == name)
            return entry;
    }
    return nullptr;
}

void AchievementModel::loadDefinitions() {
    const auto service = _context->service()->achievement();
    service->addEventListener(SDKAchievementGetDefinitionServiceEvent::ACHIEVEMENT_GET_DEFINITION_COMPLETED, this,
                              &AchievementModel::onDefinitions, {.once = true});
    service->getDefinition();
}

// The entries are made anew, locked and at 0, so records that came earlier have to be applied
// again.
void AchievementModel::onDefinitions(const SDKAchievementGetDefinitionServiceEvent& event) {
    _achievements.clear();
    for (const auto& definition : event.achievements())
        _achievements.push_back(make<ProfileAchievement>(definition));
    applyKeptRecords();
}

void AchievementModel::onRecords(const SDKAchievementGetServiceEvent& event) {
    // Kept even if there are no entries yet; onDefinitions() then applies them.
    _records = event.profileAchievements();
    applyKeptRecords();
}

void AchievementModel::onSaved(const SDKAchievementSaveServiceEvent& event) {
    // An answer without a record leaves the entries as they are.
    if (event.profileAchievement())
        apply(*event.profileAchievement());
}

void AchievementModel::save(const QString& hash, int progress) {
    const auto service = _context->service()->achievement();
    service->addEventListener(SDKAchievementSaveServiceEvent::ACHIEVEMENT_SAVE_COMPLETED, this,
                              &AchievementModel::onSaved, {.once = true});
    service->save(hash, progress);
}

void AchievementModel::applyKeptRecords() {
    for (const auto& record : _records)
        apply(*record);
}

// A record whose hash has no entry is skipped. Only a progress of 100 or more unlocks: a silver
// medal at 66 sets the progress but leaves the entry locked.
void AchievementModel::apply(const ISDKProfileAchievement& record) {
    const auto entry = std::ranges::find(_achievements, record.hash(), &moxcommon::IProfileAchievement::hash);
    if (entry == _achievements.end())
        return;
    (*entry)->setUnlocked(record.progress() >= OBTAINED);
    (*entry)->setProgress(record.progress());
}

}  // namespace tidewheel::razover
