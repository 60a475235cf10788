/*
 * Collects the platform's progression records into one ElementProgression per game and derives the
 * completion figures from them. The detailed figures cover the current child: a fetch resets the
 * games, and its answer fills them, calculates them and stores their mean on the child. A separate
 * path asks for the records of each listed child and writes one overall figure per child. The
 * _dirty flag marks the detailed figures as stale, for example after a saved round or a newly
 * added game, and a finished computation clears it. Games are added but not removed, so their
 * objects outlive each fetch.
 */
#include "family/moxui/parent/model/ProgressionModel.h"

#include "family/moxui/MoxUi.h"
#include "family/moxui/command/service/ProgressionCommands.h"
#include "family/moxui/parent/model/ProfileModel.h"
#include "sdk/context/SDKContext.h"
#include "sdk/context/model/SDKApplicationModel.h"
#include "sdk/context/model/SDKMarketModel.h"
#include "sdk/context/model/SDKProgressionModel.h"
#include "sdk/context/service/account/SDKAccountEvents.h"
#include "sdk/context/service/metadata/MetadataHelper.h"

namespace tidewheel::moxui {

using namespace platform::sdk;

namespace {

constexpr Logger logger("ProgressionModel");

// Null until the context is initialized, which the constructor has to allow for.
Ref<ISDKModel> platformModel() {
    return MoxCommonContext::sdkContext()->model();
}

void announce(const QString& type) {
    MoxCommonContext::dispatch(ProgressionEvent(type));
}

// "STEP_3#ROUND_2" of level 1 gives 132.
qint64 rankOf(const ISDKProgression& record) {
    const auto& round = record.elementProgressionDefinition();
    // Rank 0 puts a record without a round before those of levels 1 to 3.
    if (!round)
        return 0;
    QString digits = QString::number(round->gradeId());
    // For "STEP_3#ROUND_2" the pieces are "STEP_3" and "ROUND_2", and the text after the
    // underscore gives 3 and 2. A missing piece reads as 0, so "STEP_3" alone in level 1 gives
    // 130.
    for (const int piece : {0, 1})
        digits += QString::number(round->progressionName().section('#', piece, piece).section('_', 1).toInt());
    return digits.toLongLong();
}

// Null also while the application model is not ready.
Ref<ISDKElementApplication> applicationOfGame(int elementId) {
    return platformModel()->application()->getElementApplicationById(elementId);
}

bool isAvailable(const ISDKElementApplication* application) {
    if (!application || !application->isAvailable())
        return false;
    // The market can only narrow the answer: an application it does not list stays available,
    // while a listed one needs variables with a true "is_available".
    const auto inMarket =
        platformModel()->market()->application()->getMarketApplicationByApplicationHash(application->hash());
    return !inMarket ||
           (inMarket->variables() && MetadataHelper::getAsBoolean(inMarket->variables()->get("is_available")));
}

// None stands for the rounds of all games.
std::optional<LevelProgression::Rounds> roundsThatCount() {
    if (!moxUi().fromMotherApp())
        return std::nullopt;
    if (!platformModel()->application()->ready()) {
        logger.info("The application model is not ready, so every game counts");
        return std::nullopt;
    }
    LevelProgression::Rounds rounds;
    for (const auto& game : platformModel()->element()->elementProgressions()) {
        // A game without an application is left out here, whereas globalProgress() counts it. If
        // no game is available the result is an empty list, which is not the same as none.
        if (isAvailable(applicationOfGame(game->id().toInt())))
            std::ranges::copy(game->elementProgressionDefinition(), std::back_inserter(rounds));
    }
    return rounds;
}

}  // namespace

ProgressionModel::ProgressionModel() {
    // Inside the mother app no listener is installed, so the detailed figures are fetched only
    // when calculateDetailedProgress() asks for them.
    if (moxUi().fromMotherApp())
        return;

    const auto bus = MoxCommonContext::dispatcher();
    bus->addEventListener(MoxUiDataEvent::REFRESH_DATA_EVENT, this, &ProgressionModel::onRefreshData);
    for (const auto* type : {ProfileEvent::PROFILE_SWITCH, SDKAccountLogoutServiceEvent::ACCOUNT_LOGOUT_COMPLETED})
        bus->addEventListener(type, this, &ProgressionModel::fetchDetailedProgress);

    const auto installComparator = [] {
        platformModel()->progression()->setSortHighestProgressionFunction(compareProgressions);
    };
    // The comparator belongs to the platform's model, so without one its installation waits for
    // the context's INITIALIZED event.
    if (platformModel())
        installComparator();
    else
        MoxCommonContext::sdkContext()->addEventListener(SDKContextEvent::INITIALIZED, this, installComparator,
                                                         {.once = true});
}

bool ProgressionModel::calculateDetailedProgress() {
    // The games may have loaded after the last computation.
    if (std::ssize(_games) < getApplicationElementsIds().size())
        markDirty();
    if (_dirty)
        fetchDetailedProgress();
    // The flag is read after the fetch: if the answer came within that call, the computation has
    // already cleared it and there is nothing to wait for. After a failed fetch it stays set, so
    // the next call tries again.
    return _dirty;
}

void ProgressionModel::getProfileCrossProgression() {
    const auto child = getCurrentProfile();
    if (!isAuthenticated() || !child || !child->birthdayDate())
        return;
    const MoxProgressionGetCrossProgressionForProfileParameters query{child->profileId(), getApplicationElementsIds()};
    runCommand<MoxProgressionGetCrossProgressionForProfileCmd>(query, this, [this](const auto& result) {
        // Another child may be current by now.
        const auto current = getCurrentProfile();
        if (result.success() && current && current->profileId() == result.profileId)
            computeCrossProgression(result.progressions());
    });
}

void ProgressionModel::retreiveProfilesProgress() {
    const auto model = platformModel()->progression();
    if (model->ready()) {
        fetchProfilesProgress();
        return;
    }
    // A failed refresh goes on to the fetches as well, so the children's figures do not depend on
    // its success. The listeners are added before refresh() in case it answers at once.
    for (const auto* type : {SDKModelStateEvent::REFRESH_COMPLETED, SDKModelStateEvent::REFRESH_FAILED})
        model->addEventListener(type, this, &ProgressionModel::fetchProfilesProgress);
    model->refresh();
}

std::vector<Ref<ElementProgression>> ProgressionModel::elementList() const {
    std::vector<Ref<ElementProgression>> games;
    // An index without a game is skipped, so the list can be shorter than three and a position in
    // it need not match the game's index.
    for (const int index : {1, 2, 3}) {
        if (auto game = getElementProgressionFromIndex(index))
            games.push_back(std::move(game));
    }
    return games;
}

Ref<ElementProgression> ProgressionModel::getElementProgression(int elementId) const {
    const auto found = _games.find(elementId);
    return found == _games.end() ? nullptr : found->second;
}

Ref<ElementProgression> ProgressionModel::getElementProgressionFromIndex(int index) const {
    for (const auto& [id, game] : _games) {
        if (game->index() == index)
            return game;
    }
    return nullptr;
}

int ProgressionModel::compareProgressions(const ISDKProgression& one, const ISDKProgression& other) {
    // Clamping comes before the cast, so a large 64-bit difference cannot change sign when
    // narrowed. Ranks 132 and 141 differ by -9 and give -1.
    return int(std::clamp<qint64>(rankOf(one) - rankOf(other), -1, 1));
}

void ProgressionModel::onRefreshData() {
    // A saved round only marks the figures as stale; they are fetched again when
    // calculateDetailedProgress() is next called or another event triggers a fetch.
    MoxCommonContext::sdkContext()->service()->progression()->addEventListener(
        SDKProgressionSaveServiceEvent::PROGRESSION_SAVE_COMPLETED, this, &ProgressionModel::markDirty);
    fetchDetailedProgress();
}

void ProgressionModel::fetchDetailedProgress() {
    // The games are reset in place, not replaced, so pointers handed out earlier stay valid and
    // show the new figures later.
    for (const auto& [id, game] : _games) {
        game->reset();
        game->resetCrossProgression();
    }
    runCommand<MoxProgressionGetCmd>({}, this, [this](const auto& result) {
        if (result.success())
            computeDetailedProgress(result.progressions());
    });
}

void ProgressionModel::computeDetailedProgress(const RefList<ISDKProgression>& records) {
    // The games must exist before the records are handed out, since a record whose game is not
    // found is logged and dropped.
    addMissingGames();
    for (const auto& record : records) {
        const auto& round = record->elementProgressionDefinition();
        // A record without a round gets -1 and normally ends in the error branch below.
        const int elementId = round ? round->elementId() : -1;
        if (const auto game = getElementProgression(elementId))
            game->computeProgression(record);
        else
            logger.error("ElementProgression for element id {0} wasn't created !!!", elementId);
    }
    // This must come before globalProgress(): a level's progress is not a number until it has been
    // calculated, and one such value would spoil the whole mean.
    for (const auto& [id, game] : _games)
        game->calculateProgress();

    if (const auto child = getCurrentProfile())
        child->setProgress(globalProgress());
    else
        logger.error("calculateProgress() unable to set globaProgress because of NULL Current Profile");

    // Cleared first, so that a listener who asks for the figures does not start another fetch.
    _dirty = false;
    announce(ProgressionEvent::DETAILED_PROGRESSION_CHANGED);
}

void ProgressionModel::computeCrossProgression(const RefList<ISDKCrossProgression>& rows) {
    addMissingGames();
    for (const auto& row : rows) {
        if (const auto game = getElementProgression(row->elementId()))
            game->computeCrossProgression(*row);
        else
            logger.error("Compute Cross ElementProgression Couldnt find elementProgression for elementId {0}",
                         row->elementId());
    }
    // _dirty is not cleared here, because these rows bring only the age group's figures and none
    // of the child's records.
    announce(ProgressionEvent::PROFILES_CROSS_PROGRESSION_CHANGED);
}

void ProgressionModel::addMissingGames() {
    int index = 0;
    for (const auto& record : platformModel()->element()->elementProgressions()) {
        // Counted before the test below, so the index is the place in the platform's list and not
        // among the games added now. If only the second game is new, it gets index 2.
        ++index;
        // The lookup inserts a null entry for an unknown id, and the lines below fill it.
        auto& game = _games[record->id().toInt()];
        if (game)
            continue;
        game = make<ElementProgression>(record, index);
        game->setElementProgressionDefinition(record->elementProgressionDefinition());
        // A new game has no records yet. computeDetailedProgress() fills it and clears the flag;
        // after computeCrossProgression() the flag stays set and leads to a fetch.
        markDirty();
    }
}

// The mean completion of the games that are not known to be unavailable.
double ProgressionModel::globalProgress() const {
    double sum = 0;
    int count = 0;
    for (const auto& [id, game] : _games) {
        // Games at 1, 0.5 and 0, the last one unavailable, give 1.5 / 2 = 0.75. A game whose
        // application is unknown still counts.
        if (const auto application = applicationOfGame(id); !application || isAvailable(application)) {
            sum += game->progress();
            ++count;
        }
    }
    return count == 0 ? 0 : sum / count;
}

void ProgressionModel::fetchProfilesProgress() {
    // Without this, the listeners added while waiting for the model would start another round of
    // fetches at every later refresh.
    platformModel()->progression()->removeEventListeners(this);
    const auto children = getProfileModel()->profiles();
    if (children.empty()) {
        logger.error("doRetreiveProfilesProgress() no profiles !!");
        return;
    }
    // Each round of fetches counts its own answers, since rounds overlap.
    const auto remaining = std::make_shared<std::size_t>(children.size());
    for (const auto& child : children) {
        const MoxProgressionGetForProfileParameters query{child->profileId()};
        runCommand<MoxProgressionGetForProfileCmd>(query, this, [remaining](const auto& result) {
            setProfileProgress(result.profileId, result.progressions());
            // Success is not tested, so a failed answer counts down too and the announcement still
            // comes after the last one.
            if (--*remaining == 0)
                announce(ProgressionEvent::PROFILES_PROGRESSION_CHANGED);
        });
    }
}

void ProgressionModel::setProfileProgress(int profileId, const RefList<ISDKProgression>& records) {
    // The child is looked up again by id, because the list may have been replaced by new objects
    // since the query.
    if (const auto child = getProfileModel()->getProfileById(profileId))
        child->setProgress(platformModel()->progression()->calculateProgression(records, roundsThatCount()));
    else
        logger.error("onProgressionGetForProfileCompleted Profile Id was null!");
}

}  // namespace tidewheel::moxui
