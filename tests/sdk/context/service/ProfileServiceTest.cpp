/*
 * Checks how a parent's children are listed, signed in, created, edited and deleted, and how
 * avatars are saved. Listing and signing in work offline from the stored list, whereas changes
 * need the gateway. The tests read the token in the session and the last signed-in id to see what
 * a call left behind. A guest account is served without the gateway.
 */
#include "sdk/context/service/avatar/SDKPlatformAvatarService.h"
#include "sdk/context/service/profile/SDKPlatformProfileService.h"
#include "support/sdk/FamilyTest.h"

namespace tidewheel::platform::sdk {
namespace {

class ProfileServiceTest : public FamilyTest {
protected:
    // Prepares the parent and the list that most calls start from. The second id is text, '12',
    // and must still match the number 12.
    ProfileServiceTest() {
        signIn(ACCOUNT_TOKEN);
        gateway.answer("profile.getAll", json("{'profiles': [{'id': 7, 'name': 'Mia', 'access_token': 'mia'}, {'id': "
                                              "'12', 'name': 'Tom', 'access_token': 'tom'}]}"));
    }

    Ref<ISDKProfileService> profiles() const { return service()->profile(); }

    RefList<ISDKProfile> getAll() {
        return complete<SDKProfileGetAllServiceEvent>(profiles(), "profileGetAllCompleted",
                                                      [&] { profiles()->getAll(); })
            .profiles();
    }
    SDKProfileAuthenticateServiceEvent authenticate(int id) {
        return complete<SDKProfileAuthenticateServiceEvent>(profiles(), "profileAuthenticateCompleted",
                                                            [&] { profiles()->authenticate(id); });
    }
    // Gives -1 when no child has signed in. Zero cannot mean that, as it is the guest child's id.
    int lastLogged() {
        return complete<SDKProfileGetLastLoggedProfileServiceEvent>(profiles(), "profileGetLastLoggedCompleted",
                                                                    [&] { profiles()->getLastLoggedProfile(); })
            .profileId();
    }
};

TEST_F(ProfileServiceTest, ListsAndSignsInOfflineFromTheStoredList) {
    getAll();
    gateway.setCondition(Condition::Down);

    // An id that is not in the stored list fails, and the failed attempt is not remembered as the
    // last sign-in.
    EXPECT_EQ(failure(profiles(), [&] { profiles()->authenticate(99); }), "unknownException");
    EXPECT_EQ(lastLogged(), -1);

    EXPECT_EQ(authenticate(12).profileId(), 12);
    // The token comes from the stored list, since the gateway is down.
    EXPECT_EQ(session()->profileToken()->token(), "tom");
    EXPECT_EQ(lastLogged(), 12);
    EXPECT_EQ(getAll().at(1)->name(), "Tom");
}

TEST_F(ProfileServiceTest, EverySignInIsStampedOnDisk) {
    getAll();
    gateway.setCondition(Condition::Down);
    authenticate(7);
    const QDate later(2031, 5, 6);
    // The second sign-in happens on another day, so a stamp written only the first time would show
    // up as the wrong date.
    clock().setDate(later.startOfDay());
    authenticate(7);

    // After the restart the date can only be read from what was stored.
    restartContext();
    signIn(ACCOUNT_TOKEN);

    const auto children = getAll();
    EXPECT_EQ(children.at(0)->lastLogin().value().date(), later);
    // Tom has not signed in, so he has no date at all.
    EXPECT_FALSE(children.at(1)->lastLogin());
}

TEST_F(ProfileServiceTest, CreatingSendsTheBirthdayAsTextAndSignsTheChildIn) {
    gateway.answer("profile.create", json("{'access_token': 'zoe', 'profile': {'id': 3, 'name': 'Zoe'}}"));

    const auto created = complete<SDKProfileCreateServiceEvent>(
        profiles(), "profileCreateCompleted", [&] { profiles()->create("Zoe", QDate(2020, 2, 5).startOfDay()); });

    // The birthday is sent as date and time, with midnight filled in: 5 February 2020 becomes
    // '2020-02-05 00:00:00'.
    EXPECT_EQ(gateway.calls().last().request,
              json("{'access_token': 'parent-token', 'name': 'Zoe', 'birthday': '2020-02-05 00:00:00'}"));
    EXPECT_EQ(created.profile()->name(), "Zoe");
    // The token in the answer signs the new child in at once, without a call to authenticate.
    EXPECT_EQ(session()->profileToken()->token(), "zoe");
    EXPECT_EQ(lastLogged(), 3);
}

TEST_F(ProfileServiceTest, ChangesNeedTheGateway) {
    gateway.answer("profile.delete");
    gateway.answer("profile.edit", json("{'profile': {'id': 7, 'name': 'Mimi'}}"));
    // The refusal is named with a capital letter, and the event reporting it starts with a small
    // one.
    gateway.refuse("profile.create", "MaxProfileLimitException");
    // Each lambda has a type of its own. Naming std::function gives the three one type, which the
    // list in the loop below needs.
    const std::function<void()> create = [&] { profiles()->create("Fifth"); };
    const std::function<void()> edit = [&] { profiles()->edit(7, "Mimi"); };
    const std::function<void()> remove = [&] { profiles()->deleteProfile(12); };

    EXPECT_EQ(failure(profiles(), create, {"maxProfileLimitException"}), "maxProfileLimitException");
    EXPECT_EQ(complete<SDKProfileEditServiceEvent>(profiles(), "profileEditCompleted", edit).profile()->name(), "Mimi");
    EXPECT_EQ(complete<SDKProfileDeleteServiceEvent>(profiles(), "profileDeleteCompleted", remove).profileId(), 12);

    gateway.setCondition(Condition::Down);
    // Edit and delete have just succeeded, so the failure comes from the lost connection alone.
    for (const auto& change : {create, edit, remove})
        EXPECT_EQ(failure(profiles(), change), "connectionRequiredException");
}

TEST_F(ProfileServiceTest, OneProfileIsReadOfflineOnceItWasReadOnline) {
    gateway.answer("profile.get", json("{'profile': {'id': 7, 'birthday': '0000-00-00 00:00:00'}}"));
    // The first round stores the answer and the second has to find it offline.
    for (const auto condition : {Condition::Up, Condition::Down}) {
        gateway.setCondition(condition);
        const auto child = complete<SDKProfileGetServiceEvent>(profiles(), "profileGetCompleted", [&] {
                               profiles()->get("7");
                           }).profile();
        EXPECT_EQ(child->profileId(), 7);
        // A birthday of all zeros is read as no birthday, from the gateway and from the store
        // alike.
        EXPECT_FALSE(child->birthdayDate());
    }
}

TEST_F(ProfileServiceTest, TheGuestAccountNeverReachesTheGateway) {
    // Without an account token the calls run as the guest, whose list is stored under the guest
    // account's token.
    session()->setAccountToken(nullptr);
    const Value guest = Value::record({{"id", 0}, {"name", "Hidden"}, {"access_token", SDKGuestProfileToken::TOKEN}});
    cache()->set(key(ProfileAction::GET_ALL, SDKGuestAccountToken::TOKEN),
                 Value::record({{"profiles", Value::list({guest})}}));

    const auto child = getAll().at(0);
    // A guest child hides its name: neither the stored "Hidden" nor the name set here can be read
    // back.
    child->setName("Mia");

    EXPECT_TRUE(child->isGuest());
    EXPECT_TRUE(child->name().isNull());
    EXPECT_TRUE(authenticate(0).profileToken()->isGuest());
    EXPECT_EQ(lastLogged(), 0);
    // A guest cannot create children. This fails before any request is made, as the empty list of
    // calls confirms.
    EXPECT_EQ(failure(profiles(), [&] { profiles()->create("Mia"); }), "unknownException");
    EXPECT_TRUE(gateway.calls().isEmpty());
}

TEST_F(ProfileServiceTest, AnAvatarIsSavedWithTheParentsTokenOrTheChildsOwn) {
    signIn(ACCOUNT_TOKEN, "mia");
    gateway.answer("avatar.save");
    const auto avatars = service()->avatar();

    // A given profile id makes the request use the parent's token and name the child. Here 0 is a
    // real id and must be sent, not taken as missing.
    complete(avatars, "avatarSaveCompleted", [&] { avatars->save("seal.png", 0); });
    // Without an id the signed-in child's token is used and no 'profile_id' is sent.
    complete(avatars, "avatarSaveCompleted", [&] { avatars->save("seal.png"); });

    EXPECT_EQ(gateway.calls().at(0).request,
              json("{'access_token': 'parent-token', 'reference_key': 'seal.png', 'profile_id': 0}"));
    EXPECT_EQ(gateway.calls().at(1).request, json("{'access_token': 'mia', 'reference_key': 'seal.png'}"));
    gateway.setCondition(Condition::Down);
    EXPECT_EQ(failure(avatars, [&] { avatars->save("seal.png"); }), "connectionRequiredException");
}

TEST_F(ProfileServiceTest, TheStoredListFollowsACreationAndADeletionThoughTheConnectionThenDrops) {
    getAll();
    gateway.answer("profile.delete");
    gateway.answer("profile.create", json("{'access_token': 'zoe', 'profile': {'id': 3, 'name': 'Zoe'}}"));
    // Both changes have to be written into the stored list as they succeed, because the connection
    // is gone before the list could be read again.
    complete(profiles(), "profileDeleteCompleted", [&] { profiles()->deleteProfile(12); });
    complete(profiles(), "profileCreateCompleted", [&] { profiles()->create("Zoe"); });
    gateway.setCondition(Condition::Down);
    restartContext();
    signIn(ACCOUNT_TOKEN);

    const auto children = getAll();
    // Mia and Zoe remain: Tom is gone and the new child stands at the end.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[1]->name(), "Zoe");
    // The stored entry must include the token from the creation, or Zoe could be listed offline
    // but not signed in.
    EXPECT_EQ(authenticate(3).profileToken()->token(), "zoe");
}

}  // namespace
}  // namespace tidewheel::platform::sdk
