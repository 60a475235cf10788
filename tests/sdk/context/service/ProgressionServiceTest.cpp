/*
 * Checks how a child's played rounds are counted into records, stored, queued for sending and read
 * back. The fixture caches two profiles under one account, signs one of them in and reads the
 * round definitions; its helpers run a service call and hand back what the matching completion
 * event carries. Tests seed records straight into the cache, script gateway answers for what comes
 * from the server, and then compare the record list, the offline queue and the gateway's calls,
 * since a save may show up in one of these and not in another. Records are expected to point at
 * the very definition objects that the fixture holds.
 */
#include "sdk/context/service/element/SDKPlatformElementService.h"
#include "sdk/context/service/profile/ProfileAction.h"
#include "sdk/context/service/progression/SDKPlatformProgressionService.h"
#include "support/sdk/FamilyTest.h"

namespace tidewheel::platform::sdk {
namespace {

// The two dates lie one day apart, so that a test can tell a date kept from the first win from one
// that moves with the latest save.
const QDateTime MONDAY(QDate(2024, 3, 4), QTime(9, 0));
const QDateTime TUESDAY = MONDAY.addDays(1);

class ProgressionServiceTest : public FamilyTest {
protected:
    static constexpr int MIA = 7;
    static constexpr int TOM = 8;

    ProgressionServiceTest() {
        // Puts the ids 7 and 8 beside the tokens mia and tom. Tests sign in by token but seed and
        // look up lists by id, so both must name the same child.
        cache()->set(key(ProfileAction::GET_ALL, ACCOUNT_TOKEN),
                     json("{'profiles': [{'id': 7, 'access_token': 'mia'}, {'id': 8, 'access_token': 'tom'}]}"));
        startPlaying();
    }

    // Kept apart from the constructor because a test that restarts the context must run it again.
    // It replaces rounds and round with the definitions read in the new context, which matters
    // since records are compared with them by identity.
    void startPlaying() {
        signIn(ACCOUNT_TOKEN, "mia");
        const auto games = complete<SDKElementGetDefinitionServiceEvent>(
            service()->element(), "elementGetDefinitionCompleted", [&] { service()->element()->getDefinition(); });
        rounds = games.elementProgressions().at(0)->elementProgressionDefinition();
        round = rounds.at(0);
    }

    Ref<ISDKProgressionService> progress() const { return service()->progression(); }
    // Must agree with the key that the service builds for a child's list, down to the trailing
    // null. Otherwise a seeded list would go unnoticed, and a check that nothing is stored would
    // pass for the wrong reason.
    static QString listKey(int profileId) {
        return key(ProgressionAction::GET_FOR_PROFILE, ACCOUNT_TOKEN, profileId, nullptr);
    }

    // A list of records in which ID and HASH stand for the first round's.
    Value listOf(QByteArray records) const {
        // The replacement is case-sensitive, so the lower-case 'element_progression_id' and 'hash'
        // stay as they are. ID goes in bare and HASH goes in with quotes of its own, so a caller
        // writes both without quotes. The list is taken by value because replace changes it in
        // place.
        return json("{'progressions': [" +
                    records.replace("ID", round->id().toUtf8()).replace("HASH", '\'' + round->hash().toUtf8() + '\'') +
                    "]}");
    }
    // Gives won for both of the last two arguments, so a save made here has succeeded and
    // completed or has done neither. Each one adds 5 to the time played.
    Ref<ISDKProgression> save(const QString& hash, const QDateTime& date, bool won) {
        return complete<SDKProgressionSaveServiceEvent>(progress(), "progressionSaveCompleted",
                                                        [&] { progress()->save(hash, date, 5, won, won); })
            .progression();
    }
    // Reads the list of whoever is signed in. getForProfile names the child instead and returns
    // the whole event, because its tests also check whose list came back.
    RefList<ISDKProgression> get() {
        return complete<SDKProgressionGetServiceEvent>(progress(), "progressionGetCompleted",
                                                       [&] { progress()->get(); })
            .progressions();
    }
    SDKProgressionGetForProfileServiceEvent getForProfile(int id) {
        return complete<SDKProgressionGetForProfileServiceEvent>(progress(), "progressionGetForProfileCompleted",
                                                                 [&] { progress()->getForProfile(id); });
    }

    // Shared with the records that the service returns: reading a list may change these objects,
    // as the test of the abridged round shows.
    RefList<ISDKElementProgressionDefinition> rounds;
    Ref<ISDKElementProgressionDefinition> round;
};

// Three saves of the first round, two of them won, add up to one record across a restart: 2 wins
// in 3 attempts, and 3 * 5 = 15 of time played. The save of the second round stays a record of its
// own.
TEST_F(ProgressionServiceTest, SavesAreCountedAndQueuedAndSurviveARestart) {
    save(round->hash(), MONDAY, false);
    save(round->hash(), MONDAY, true);
    save(rounds.at(1)->hash(), MONDAY, false);
    // What was counted before has to come back from storage here, so the third save continues from
    // 2 attempts instead of starting again at 1.
    restartContext();
    startPlaying();
    save(round->hash(), TUESDAY, true);

    const auto records = get();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->toString(), "[SDKProgression STEP_1#ROUND_1 ratio: 2/3 nbCompleted: 2 timePlayed: 15]");
    EXPECT_EQ(records[0]->elementProgressionDefinition(), round);
    // Both MONDAY and TUESDAY had a won save of this round. The completion date stays with the
    // first of them, while the update date follows the last.
    EXPECT_EQ(records[0]->completedAt(), MONDAY);
    EXPECT_EQ(records[0]->updatedAt(), TUESDAY);
    EXPECT_FALSE(records[1]->completedAt());

    // Saves are merged in the records but not in the queue: four saves leave four entries, though
    // there are two records.
    EXPECT_EQ(queuedActions(), QStringList(4, "progression.save"));
    // Index 3 is the save made after the restart. listOf serves here just to fill in the hash, and
    // the one record is then taken out of the list again.
    EXPECT_EQ(queuedParams(3), listOf("{'access_token': 'mia', 'hash': HASH, 'date': '2024-03-05 09:00:00', "
                                      "'time_played': 5, 'succeeded': true, 'completed': true}")["progressions"]
                                   .at(0));
    EXPECT_TRUE(gateway.calls().isEmpty());
}

// A stored record may name its round by a hash of its own, by a nested definition under either of
// two keys, or by its id alone. In each case the save must find that record and raise it from 4 to
// 5, not add a second one.
TEST_F(ProgressionServiceTest, ASaveFindsItsRecordHoweverThatNamesTheRound) {
    for (const QByteArray naming : {"'hash': HASH", "'element_progression': {'hash': HASH}",
                                    "'_element_progression': {'id': ID, 'hash': HASH}", "'profile_id': 7"}) {
        SCOPED_TRACE(naming.constData());
        // Seeding replaces the list that the previous pass saved, so each pass starts from 4
        // attempts. The count is stored as text here and must still be added to as a number.
        cache()->set(listKey(MIA), listOf("{'element_progression_id': ID, 'nb_attempt': '4', " + naming + "}"));

        const auto saved = save(round->hash(), MONDAY, true);

        EXPECT_EQ(saved->nbAttempt(), 5);
        EXPECT_EQ(saved->elementProgressionDefinition(), round);
        EXPECT_EQ(get().size(), 1u);
    }
}

TEST_F(ProgressionServiceTest, ASaveLeavesOneRecordForItsRound) {
    // The first and third records are of the same round, with one of another id between them.
    // After the save two are left, and the first has gone from 4 to 5 attempts, so the later
    // duplicate neither takes the count nor stays.
    cache()->set(listKey(MIA), listOf("{'element_progression_id': ID, 'nb_attempt': 4}, {'element_progression_id': 1}, "
                                      "{'element_progression_id': ID, 'hash': HASH}"));

    save(round->hash(), MONDAY, true);

    const auto records = get();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->nbAttempt(), 5);
}

// Both children have a record of the same round, and both records share its definition. The
// sibling's 9 attempts must not reach the record object that was handed out for the current child.
TEST_F(ProgressionServiceTest, ReadingASiblingLeavesTheCurrentChildsRecordsAlone) {
    const auto mine = save(round->hash(), MONDAY, false);
    gateway.answer(
        "progression.getForProfile",
        listOf(
            "{'element_progression_id': ID, 'nb_attempt': 9, 'completed': true, '_element_progression': {'id': ID}}"));

    const auto sibling = getForProfile(TOM);

    EXPECT_EQ(sibling.profileId(), TOM);
    EXPECT_EQ(sibling.progressions().at(0)->nbAttempt(), 9);
    EXPECT_EQ(sibling.progressions().at(0)->elementProgressionDefinition(), round);
    EXPECT_EQ(mine->nbAttempt(), 1);
    EXPECT_FALSE(mine->completed());

    // The second request is answered from what the first one stored, so the gateway has still seen
    // a single call.
    EXPECT_EQ(getForProfile(TOM).profileId(), TOM);
    EXPECT_EQ(gateway.calls().size(), 1);
}

TEST_F(ProgressionServiceTest, AnAbridgedRoundLeavesTheSharedDefinitionWhole) {
    // These are copied out beforehand because round is the shared object itself: comparing it with
    // itself after the read would prove nothing.
    const QString id = round->id();
    const QString hash = round->hash();
    const int skillGradeId = round->skillGradeId();
    // The nested definition brings a new title and leaves out the hash and the grade id. What it
    // brings is taken over, and what it lacks must keep its value instead of being cleared.
    cache()->set(listKey(MIA), listOf("{'element_progression_id': ID, 'element_progression': "
                                      "{'element_progression_id': ID, 'grade_title': 'New'}}"));

    get();

    EXPECT_EQ(round->gradeTitle(), "New");
    EXPECT_EQ(round->id(), id);
    EXPECT_EQ(round->hash(), hash);
    EXPECT_EQ(round->skillGradeId(), skillGradeId);
}

// A hash that matches no definition gives the caller a failure and leaves no record, yet the
// request is queued. Its date was not given and stays null there.
TEST_F(ProgressionServiceTest, AnUnknownRoundFailsButIsStillQueued) {
    EXPECT_EQ(failure(progress(), [&] { progress()->save("unknown"); }), "unknownException");

    EXPECT_EQ(queuedParams(0)["hash"], "unknown");
    EXPECT_TRUE(queuedParams(0)["date"].isNull());
    EXPECT_TRUE(get().empty());
}

TEST_F(ProgressionServiceTest, LevelSummariesAreStoredAndAgeGroupRowsAreNot) {
    gateway.answer("progression.getElementProgressionForProfile",
                   json("{'profile_progressions': [{'element_id': 16, 'total_progressions': 9, 'nb_completed': 4}]}"));
    gateway.answer("progression.getCrossProgressionForProfile",
                   json("{'cross_profile_progressions': [{'grade_id': 2, 'nb_attempts': 30}]}"));
    // Used twice, so that the request that succeeds while the gateway is up is the same one that
    // fails once it is down.
    const auto askAgeGroup = [&] { progress()->getCrossProgressionForProfile(MIA, json("[16, 17]")); };
    const auto rows = complete<SDKProgressionGetCrossProgressionForProfileServiceEvent>(
        progress(), "progressionGetCrossProgressionForProfileCompleted", askAgeGroup);
    EXPECT_EQ(rows.progressions().at(0)->nbAttempts(), 30);

    // The order matters: the pass with the gateway up stores the summaries that the pass with it
    // down reads back. The answer names no profile, so the id 7 in the result has to come from the
    // request.
    for (const auto condition : {Condition::Up, Condition::Down}) {
        gateway.setCondition(condition);
        const auto levels = complete<SDKProgressionGetElementProgressionForProfileServiceEvent>(
            progress(), "progressionGetElementProgressionForProfileCompleted",
            [&] { progress()->getElementProgressionForProfile(MIA, json("['a', 'b']")); });
        EXPECT_EQ(levels.progressions().at(0)->profileId(), MIA);
        EXPECT_EQ(levels.progressions().at(0)->nbCompleted(), 4);
    }
    // The gateway is still down from the last pass of the loop. The same rows were received
    // before, so the failure shows that they were not kept.
    EXPECT_EQ(failure(progress(), askAgeGroup), "unknownException");
}

TEST_F(ProgressionServiceTest, TheDualServiceFallsBackToStoredAgeGroupRows) {
    const auto& action = ProgressionAction::GET_CROSS_PROGRESSION_FOR_PROFILE;
    const ServiceValues values{ACCOUNT_TOKEN, MIA, json("[16]")};
    // The key is generated from the same action and values as the call below. A difference in
    // either would make the fallback miss the stored rows.
    cache()->set(ISDKCacheManager::generateCacheKey(action, values), json("{'stored': true}"));
    gateway.setCondition(Condition::Down);
    const auto dual = make<SDKPlatformProgressionDataServiceFactory>(session(), cache(), make<SDKProgressionFactory>())
                          ->create("dual");

    EXPECT_EQ(
        complete<BaseSDKDataServiceEvent>(dual, "dataResult", [&] { dual->call(action, values); }).result()["stored"],
        true);
    // This call throws to its caller at once instead of reporting through an event, so there is
    // nothing to wait for.
    EXPECT_THROW(dual->call(ProgressionAction::GET, {"mia"}), Error);
}

// In web mode the record comes from the server's answer: 3 attempts, where counting here would
// have given 1. The request goes out at once, so neither the queue nor the child's list gets an
// entry.
TEST_F(ProgressionServiceTest, WebModeSendsASaveAndKeepsNothing) {
    session()->setMode(SDKSession::SESSION_MODE_WEB);
    gateway.answer("progression.save", json("{'progression': {'nb_attempt': 3}}"));

    EXPECT_EQ(save(round->hash(), MONDAY, true)->nbAttempt(), 3);

    EXPECT_EQ(gateway.calls().last().request["date"], "2024-03-04 09:00:00");
    EXPECT_TRUE(queuedActions().isEmpty());
    EXPECT_FALSE(cache()->has(listKey(MIA)));
}

// The clock runs from getStepProgression on and counts 1999 ms up to the first pause, which reads
// as 1 whole second. The second pause changes nothing, and neither do the 5000 ms between. After
// resuming, 1999 + 1500 = 3499 ms make 3 seconds; had the pause cut the time to whole seconds,
// 2500 ms would give 2.
TEST_F(ProgressionServiceTest, TheRoundTimerLeavesOutPauses) {
    const auto step = progress()->getStepProgression(round);
    advance(1999);
    step->pause();
    advance(5000);
    step->pause();
    EXPECT_EQ(step->timePlayed(), 1);
    step->resume();
    step->setCompleted(true);
    const auto completedAt = step->completedAt();
    // Completing the step does not stop its clock, so this time counts too. Completing it again
    // leaves the first completion date in place.
    advance(1500);
    step->setCompleted(true);
    EXPECT_EQ(step->completedAt(), completedAt);

    progress()->saveStepProgression(*step);

    // Completed without having succeeded: the attempt counts and so does the completion, but the
    // ratio stays at 0 of 1.
    EXPECT_EQ(get().at(0)->toString(), "[SDKProgression STEP_1#ROUND_1 ratio: 0/1 nbCompleted: 1 timePlayed: 3]");
}

TEST_F(ProgressionServiceTest, ARoundPlayedWhileTheFirstListIsOnItsWayStays) {
    gateway.answer("progression.getForProfile", listOf("{'element_progression_id': ID, 'nb_attempt': 4}"));
    // The save is made before the requested list has arrived. When it arrives, it must be joined
    // with the new record; if it simply replaced the list, the round just played would be lost.
    complete(progress(), "progressionGetForProfileCompleted", [&] {
        progress()->getForProfile(MIA);
        progress()->save(rounds.at(1)->hash());
    });

    const auto records = get();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->nbAttempt(), 4);
    EXPECT_EQ(records[1]->elementProgressionDefinition(), rounds.at(1));
}

}  // namespace
}  // namespace tidewheel::platform::sdk
