/*
 * Checks which child ends up as the current one, and whose token the session holds, after
 * launches, switches, creation, refusals and sign-out. Most tests script a family, launch, and
 * compare the profile model with the session, because the two can differ: a child may be current
 * while play goes to the guest. The fixture's helpers script the gateway's answers and read back
 * its call log. The tests at the end build profiles directly from records and need no gateway.
 */
#include "family/moxui/parent/model/AvatarModel.h"
#include "support/family/MoxUiTest.h"

namespace tidewheel::moxui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ProfileChoice : public ScriptedMoxUiTest {
protected:
    // Neither the gateway nor the stored list, which would stand in for it, can sign these children in.
    void refuseChildren(const QList<int>& ids) {
        // The ids are captured by value because the script runs later, during the launch or a
        // switch, when the caller's list is gone.
        gateway.script("profile.authenticate", [ids](const Value& request) {
            const Value id = request["profile_id"];
            // An accepted child gets a token made from its id, so id 1 receives "token-of-1".
            // Tests compare against that text.
            if (!ids.contains(id.toInt()))
                return ScriptedGateway::success(Value::record({{"access_token", "token-of-" + id.toText()}}));
            // Removed at the time of the refusal and not in advance, because the list is fetched
            // before a child from it can be signed in.
            context()->cacheManager()->remove(QString("profile.getAll => %1 |").arg(PARENT_TOKEN));
            return ScriptedGateway::refusal("ProfileNotFoundException");
        });
    }

    // Keeps the order of the calls and any repeats, so a test can check who was tried first and
    // that nobody else was.
    QList<int> authenticatedIds() const {
        QList<int> ids;
        for (const auto& call : gateway.calls("profile.authenticate"))
            ids.append(call.request["profile_id"].toInt());
        return ids;
    }

    // Children are numbered by position: the first date belongs to id 1, the second to id 2. Call
    // it after scriptFamily(), whose own list this answer replaces.
    void listWithLastLogins(const QStringList& dates) {
        const Value listed = Value::list();
        for (const QString& date : dates) {
            const QString id = QString::number(listed.size() + 1);
            listed.append(Value::record({{"id", id}, {"access_token", "token-of-" + id}, {"last_login", date}}));
        }
        gateway.answer("profile.getAll", Value::record({{"profiles", listed}}));
    }
};

TEST_F(ProfileChoice, TheLatestToSignInIsResumedAndOfEqualsTheFirst) {
    scriptFamily({});
    // Ids 2 and 3 share the latest date, so the earlier in the list wins. The last entry is no
    // real date and must not be chosen.
    listWithLastLogins({"2020-01-01 10:00:00", "2020-03-01 10:00:00", "2020-03-01 10:00:00", "0000-00-00 00:00:00"});
    launch();
    EXPECT_THAT(authenticatedIds(), ElementsAre(2));
}

TEST_F(ProfileChoice, AFailureFallsBackToTheFirstListedChild) {
    scriptFamily({});
    listWithLastLogins({"2020-01-01 10:00:00", "2020-03-01 10:00:00"});
    refuseChildren({2});
    launch();
    // Id 2 has the later date and is tried first; its refusal leads to id 1, the head of the list.
    EXPECT_THAT(authenticatedIds(), ElementsAre(2, 1));
    EXPECT_EQ(profiles()->currentProfile()->profileId(), 1);
    EXPECT_EQ(session()->profileToken()->token(), "token-of-1");
}

TEST_F(ProfileChoice, WhenNoChildCanSignInPlayIsKeptAsTheGuests) {
    scriptFamily({"Ada", "Ben"});
    refuseChildren({1});
    launch();
    // Ben would be accepted but is not tried: the fallback is the first listed child, which is the
    // one just refused.
    EXPECT_THAT(authenticatedIds(), ElementsAre(1));
    // Ada stays current although the session holds a guest token, so the name alone does not tell
    // whose play is recorded.
    EXPECT_EQ(profiles()->currentProfile()->name(), "Ada");
    EXPECT_TRUE(session()->profileToken()->isGuest());
}

TEST_F(ProfileChoice, AFailedSwitchDoesNotLeavePlayWithThePreviousChild) {
    scriptFamily({"Ada", "Ben"});
    refuseChildren({2});
    launch();
    // Slots count from 1, so 2 is Ben.
    profiles()->switchProfile(profiles()->getProfileByIndex(2));
    finishWork();
    EXPECT_EQ(profiles()->currentProfile()->name(), "Ben");
    EXPECT_TRUE(session()->profileToken()->isGuest());
}

TEST_F(ProfileChoice, WhatIsPlayedBeforeASwitchIsAnsweredBelongsToTheNewChild) {
    scriptFamily({"Ada", "Ben"});
    launch();
    finishWork();
    profiles()->switchProfile(profiles()->getProfileByIndex(2));
    // Played before finishWork(), while the sign-in for Ben is still unanswered. The queued
    // request must carry his token all the same, not Ada's.
    playRound(1, 1, 1);
    finishWork();
    const auto queued = context()->cacheManager()->offlineRequests();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued.front().params()["access_token"], "token-of-2");
}

TEST_F(ProfileChoice, AnAccountWhoseChildrenCannotBeListedDoesNotKeepThePreviousOnes) {
    scriptFamily({"Ada"});
    launch();
    finishWork();
    // The stored list belongs to the former parent, and with the gateway down no list can be had
    // for this one. Only the guest may remain.
    session()->setAccountToken(platform::sdk::SDKAccountToken::fromText("another-parent"));
    gateway.setCondition(Condition::Down);
    accounts()->refreshAccount();
    finishWork();
    EXPECT_THAT(children(), ElementsAre("guest"));
    EXPECT_TRUE(session()->profileToken()->isGuest());
}

TEST_F(ProfileChoice, OverlappingSwitchesEndWithModelAndSessionAgreeing) {
    scriptFamily({"Ada", "Ben", "Cleo"});
    launch();
    const EventRecorder switches(bus(), {ProfileEvent::PROFILE_SWITCH});
    // All three switches are requested before any answer is handled.
    for (const int slot : {1, 2, 3})
        profiles()->switchProfile(profiles()->getProfileByIndex(slot));
    finishWork();
    EXPECT_EQ(switches.count(), 2);
    // Compares the two sides with each other and names no child, since the rule is that they
    // agree.
    EXPECT_EQ(session()->profileToken()->token(), profiles()->currentProfile()->accessToken());
}

TEST_F(ProfileChoice, AChildIsCreatedEvenWhenTheAvatarIsNotSaved) {
    scriptFamily({"Ada"});
    launch();
    // The family is scripted again with Ben, so that a list fetched after the creation contains id
    // 2.
    scriptFamily({"Ada", "Ben"});
    gateway.answer("profile.create",
                   Value::record({{"access_token", "token-of-2"}, {"profile", Value::record({{"id", 2}})}}));
    // No avatar is given, so the save below is expected to carry a default picture's key.
    profiles()->create("Ben", nullptr);
    finishWork();
    // value(0) gives an empty record when no call was made, so a missing save shows up as a failed
    // comparison and not as an index out of range.
    const Value save = gateway.calls("avatar.save").value(0).request;
    EXPECT_EQ(save["reference_key"], "avatar_bear_birthday.png");
    EXPECT_EQ(save["profile_id"], 2);
    EXPECT_EQ(profiles()->currentProfile()->name(), "Ben");
    EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(ProfileChoice, ASignOutForgetsTheChildrenWithoutAnnouncingANewList) {
    scriptFamily({"Ada"});
    launch();
    // Records both kinds of change, so that the absence of PROFILES_CHANGE is really tested.
    const EventRecorder changes(profiles(), {ProfileModel::PROFILES_CHANGE, ProfileModel::CURRENT_PROFILE_CHANGE});
    accounts()->logout();
    EXPECT_THAT(changes.types(), ElementsAre(ProfileModel::CURRENT_PROFILE_CHANGE));
    EXPECT_FALSE(profiles()->hasProfileList());
    EXPECT_FALSE(accounts()->authenticated());
}

TEST(OlloProfiles, AnAvatarKeyThatIsNoPlainFileNameNeverBecomesAPath) {
    // Builds a profile from a record holding just an avatar key and returns the path derived from
    // it.
    const auto pathFor = [](const Value& key) {
        const Value record = Value::record({{"avatar", Value::record({{"reference_key", key}})}});
        return make<OlloProfile>(make<sdk::SDKProfile>(record))->avatarPath();
    };
    EXPECT_EQ(pathFor("avatar_bear_mex.png"), "/parent/avatar/avatar_bear_mex.png");
    // A key with slashes or dots alone would lead out of the avatar folder. Such keys, and null,
    // give the pirate seal's picture instead.
    for (const Value& key : {Value("../../locale/context-config.xml"), Value(".."), Value(""), Value(nullptr)})
        EXPECT_EQ(pathFor(key), "/parent/avatar/avatar_seal_pirate.png");
}

TEST(OlloProfiles, EditingACopyLeavesTheChildAsItWas) {
    const auto child = make<OlloProfile>(make<sdk::SDKProfile>(Value::record({{"id", 3}, {"name", "Ada"}})));
    const auto copy = child->editableCopy();
    copy->setName("Adele");
    copy->setAvatarData(*make<AvatarModel>()->getDefaultAvatarData());
    // The id is carried over, so the edited copy still stands for the same child.
    EXPECT_EQ(copy->profileId(), 3);
    EXPECT_EQ(child->name(), "Ada");
    EXPECT_NE(child->avatarKey(), copy->avatarKey());
}

}  // namespace
}  // namespace tidewheel::moxui
