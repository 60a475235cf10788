/*
 * Drives the parent's account and child screens by taps, typed text and the Back key, on a phone
 * and on a tablet, and checks the children, the session, the messages and the requests sent. The
 * application is launched on a relay in front of a local gateway: the relay's list shows what the
 * application sent, while a test can also ask the gateway directly without adding to that list.
 * Helpers that open or press something end with a pause, so the next step finds settled screens.
 * Families are set up through the services rather than the screens, and two derived fixtures hold
 * the tests for one device.
 */
#include "family/moxui/parent/center/view/SleepableView.h"
#include "family/moxui/parent/component/ParentControls.h"
#include "family/moxui/parent/component/ProfileImage.h"
#include "family/moxui/parent/model/AvatarModel.h"
#include "family/moxui/parent/model/PlayOwner.h"
#include "family/moxui/parent/navigation/ScreenName.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "support/core/LocalGateway.h"
#include "support/family/MoxUiTest.h"
#include "toolkit/PopUpManager.h"
#include "toolkit/controls/List.h"

namespace tidewheel::moxui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto EMAIL = "parent@example.org";
constexpr auto PASSWORD = "first-secret";
// A lone surrogate, which would be written in UTF-8 as the "?" of a password such as "abcdef?".
const QString LONE_SURROGATE = "abcdef" + QString(QChar(0xdfff));

// The parameter is true on a phone.
class AccountScreens : public MoxUiTest, public testing::WithParamInterface<bool> {
protected:
    // The device has to be chosen before the launch. The gateway and the relay are members, so
    // both already run when this body asks for the relay's address.
    AccountScreens() {
        if (GetParam())
            usePhone();
        launch(relay.address());
        pause();
    }

    // Frames come first so that a tap can start its work, then that work is finished, and the time
    // advanced last lets what its result set in motion come to an end.
    void pause() {
        frames(2);
        finishWork();
        advance(700);
    }
    void open(const QString& screen) {
        moxUi().showPopup(screen);
        pause();
    }
    // Searches only the topmost pop-up, so a button of the same name on a covered screen is not
    // hit. A pop-up must be open, since the result of topmost() is dereferenced.
    void press(const QString& name) {
        tap(find(name, *topmost()));
        pause();
    }
    // The cards share their button names, so the search is limited to the card of the first child.
    void pressOnFirstCard(const QString& name) {
        tap(find(name, find("profile1")));
        pause();
    }
    // Sets the text at once, without key events, and searches everything shown, not only the
    // topmost pop-up.
    void fill(const QString& name, const QString& text) { find<toolkit::TextInput>(name).setText(text); }
    // On a phone the entries can be pressed as soon as the centre is open; on a tablet they lie
    // behind the settings tab.
    void openSettings(const QString& entry) {
        open(ScreenName::PARENT_CENTER_SCREEN);
        if (!GetParam())
            press("settingsView");
        press(entry);
    }
    // Finishes the work after each child, so the children get their places in the order of the
    // names. They share avatar 4 and the birthday, neither being what the creation screen gives by
    // default, so a test can tell whether an edit kept them. An empty list registers the parent
    // alone.
    void registerFamily(const QStringList& names) {
        accounts()->create(EMAIL, PASSWORD);
        finishWork();
        for (const QString& name : names) {
            profiles()->create(name, getAvatarModel()->avatarList()[4], birthday);
            finishWork();
        }
    }
    // A family whose device then plays a round as a guest, and whose parent signs in on it again.
    void signInAfterGuestPlay(const QStringList& names) {
        registerFamily(names);
        // The guest's token makes the next round belong to no child. The parent's sign-in then
        // finds that round and ends on the screen that gives it to a child or erases it.
        session()->setProfileToken(make<sdk::SDKGuestProfileToken>());
        playRound(1, 1, 1);
        open(ScreenName::LOGIN_SCREEN);
        fill("tiEmail", EMAIL);
        fill("tiPassword", PASSWORD);
        press("btnLogin");
        pause();
    }
    // Exactly one message must have come since the last look, and it must be on top, because its
    // button is pressed to uncover the screen below for the next step.
    void expectMessage(const QString& key) {
        EXPECT_THAT(takeMessages(), ElementsAre(parentText(key)));
        press("btnOk");
    }
    // Null when no pop-up is open, which the tests use to check that a screen has closed.
    static Ref<toolkit::Component> topmost() { return toolkit::PopUpManager::instance().topmostPopUp(); }
    // Asks the gateway itself, past the relay, so the question neither counts among the
    // application's requests nor changes its session. A reply with data means that the password
    // was accepted.
    bool signsIn(const QString& password) const {
        const Value attempt = Value::record({{"email", EMAIL}, {"password", password}});
        return gateway.call("account.authenticate", attempt).has("data");
    }

    const QDateTime birthday = QDate(2021, 4, 3).startOfDay();
    LocalGateway gateway;
    // Declared after the gateway, because it is built from the gateway's address and members are
    // built in this order.
    GatewayRelay relay{gateway.address()};
};

INSTANTIATE_TEST_SUITE_P(Devices, AccountScreens, testing::Bool(),
                         [](const auto& run) { return run.param ? "Phone" : "Tablet"; });

TEST_P(AccountScreens, AFaultyRegistrationGetsOneMessageAndSendsNothing) {
    open(ScreenName::REGISTER_SCREEN);
    // Counted once the screen is open, so requests made by the launch do not matter.
    const auto requestsBefore = relay.requests().size();
    const auto submit = [this](const QString& email, const QString& password, const QString& confirmation) {
        fill("tiEmail", email);
        fill("tiPassword", password);
        // The phone's form is filled without a confirmation, so a mismatch can be tried only on a
        // tablet.
        if (!GetParam())
            fill("tiPassword2", confirmation);
        press("btnRegister");
    };
    // An empty password is passed over in silence, unlike a wrong one.
    submit(EMAIL, "", "");
    EXPECT_THAT(takeMessages(), IsEmpty());
    // Address and password are both faulty here, and on a tablet the confirmation differs too, yet
    // only the address is reported.
    submit("nobody", "1234", "4321");
    expectMessage("popup_error_email");
    // Five characters are too few; the six of the last submission are enough.
    submit(EMAIL, "12345", "12345");
    expectMessage("InvalidPasswordException");
    // With seven characters this one is long enough, so it is refused for its content and not its
    // length.
    submit(EMAIL, LONE_SURROGATE, LONE_SURROGATE);
    expectMessage("InvalidPasswordException");
    if (!GetParam()) {
        submit(EMAIL, "123456", "1234567");
        expectMessage("popup_error_password");
    }
    EXPECT_EQ(relay.requests().size(), requestsBefore);

    // The same screen still accepts a good entry after the refusals. It leads on to the creation
    // of the first child, which offers no cancel button.
    submit(EMAIL, "123456", "123456");
    EXPECT_FALSE(accounts()->isGuest());
    EXPECT_TRUE(texts().contains(parentText("profile_screen_title")));
    EXPECT_FALSE(texts().contains(parentText("cancel")));
}

TEST_P(AccountScreens, TappingDoneAgainAndAgainCreatesOneChild) {
    registerFamily({});
    open(ScreenName::PROFILE_SCREEN);
    fill("tiName", "Ada");
    // The position is taken once, because the button may be gone while the taps go on. The loop
    // stops when no pop-up is left, or after 200 taps if the screen never closes.
    const QPointF done = centerOf(find("btnDone"));
    for (int taps = 0; taps < 200 && topmost(); ++taps) {
        tap(done);
        frames();
    }
    pause();
    ASSERT_THAT(children(), ElementsAre("Ada"));
    // A birthday that was not entered stays unset, while an avatar that was not chosen becomes the
    // first of the list.
    EXPECT_FALSE(profiles()->currentProfile()->birthdayDate());
    EXPECT_EQ(profiles()->currentProfile()->avatarKey(), getAvatarModel()->avatarList().front()->avatarKey());
}

TEST_P(AccountScreens, AnEditCountsOnlyWithDoneAndKeepsWhatWasNotTouched) {
    registerFamily({"Ada"});
    const QString avatar = profiles()->currentProfile()->avatarKey();
    openSettings("menuProfiles");
    pressOnFirstCard("btnAction");
    // An avatar's component is named after its key. Avatar 7 differs from the family's avatar 4,
    // so a choice kept in spite of btnBack would show.
    press(getAvatarModel()->avatarList()[7]->avatarKey());
    press("btnBack");
    EXPECT_EQ(profiles()->currentProfile()->avatarKey(), avatar);

    // This time only the name changes, and the birthday and avatar given at the creation have to
    // survive the save.
    pressOnFirstCard("btnAction");
    fill("tiName", "Adele");
    press("btnDone");
    ASSERT_THAT(children(), ElementsAre("Adele"));
    EXPECT_EQ(profiles()->currentProfile()->birthdayDate(), birthday);
    EXPECT_EQ(profiles()->currentProfile()->avatarKey(), avatar);
}

TEST_P(AccountScreens, TheCreationScreenForgetsTheAvatarChosenAtAnEarlierOpening) {
    registerFamily({"Ada"});
    const QString avatar = getAvatarModel()->avatarList()[7]->avatarKey();
    open(ScreenName::PROFILE_SCREEN);
    press(avatar);
    // The choice is dropped with the screen, so the second opening must show the same avatar
    // unselected and let it be chosen anew.
    press("btnCancel");

    open(ScreenName::PROFILE_SCREEN);
    EXPECT_FALSE(find<SelectableAvatarImage>(avatar).selected());
    press(avatar);
    EXPECT_TRUE(find<SelectableAvatarImage>(avatar).selected());
    fill("tiName", "Ben");
    press("btnDone");
    ASSERT_THAT(children(), ElementsAre("Ada", "Ben"));
    // Profiles are counted from 1, so Ben, the second child, has index 2.
    EXPECT_EQ(profiles()->getProfileByIndex(2)->avatarKey(), avatar);
}

TEST_P(AccountScreens, ThePasswordChangesOnceByItsOwnCheckToTheTextThatPassedTheForm) {
    registerFamily({"Ada"});
    openSettings("menuAccount");
    const auto fillForm = [this](const QString& password) {
        fill("tiCurrentPassword", PASSWORD);
        fill("tiNewPassword", password);
        fill("tiNewPassword2", password);
    };
    // The form is filled but not submitted. A password check started elsewhere succeeds meanwhile
    // and must not be taken for the form's own, so the old password still signs in.
    fillForm("second-secret");
    accounts()->validatePassword(PASSWORD);
    pause();
    EXPECT_TRUE(signsIn(PASSWORD));

    // A plain tap, without the pause of press(), leaves the form's check under way while the field
    // is overwritten. The password must become the submitted "second-secret", not the text typed
    // later.
    tap(find("btnDone", *topmost()));
    fill("tiNewPassword", "typed-meanwhile");
    pause();
    expectMessage("change_password_complete_msg");
    EXPECT_TRUE(signsIn("second-secret"));

    // After one completed change the form must not still be waiting: another check from elsewhere
    // changes nothing, although the fields are filled again.
    fillForm("third-secret");
    accounts()->validatePassword("second-secret");
    pause();
    EXPECT_TRUE(signsIn("second-secret"));
    EXPECT_FALSE(signsIn("typed-meanwhile"));
}

TEST_P(AccountScreens, APasswordThatIsNotUnicodeIsRefusedAsABadOneAndNeverSent) {
    // The account has the very password that the lone surrogate would turn into if it were written
    // as "?". Were it sent in that form, the sign-in below would succeed. The direct call leaves
    // the application a guest.
    gateway.call("account.create", Value::record({{"email", EMAIL}, {"password", "abcdef?"}}));
    open(ScreenName::LOGIN_SCREEN);
    const auto signIn = [this](const QString& password) {
        fill("tiEmail", EMAIL);
        fill("tiPassword", password);
        press("btnLogin");
    };
    const auto requestsBefore = relay.requests().size();
    signIn(LONE_SURROGATE);
    // The refusal reads like that of an unknown account, but the unchanged number of requests
    // shows that it was decided before anything was sent.
    expectMessage("AccountNotFoundException");
    EXPECT_TRUE(accounts()->isGuest());
    EXPECT_EQ(relay.requests().size(), requestsBefore);
    signIn("abcdef?");
    ASSERT_FALSE(accounts()->isGuest());

    openSettings("menuAccount");
    fill("tiCurrentPassword", "abcdef?");
    fill("tiNewPassword", LONE_SURROGATE);
    fill("tiNewPassword2", LONE_SURROGATE);
    // Counted again, because the sign-in and the opening of the settings may have sent requests of
    // their own.
    const auto requestsBeforeChange = relay.requests().size();
    press("btnDone");
    expectMessage("InvalidPasswordException");
    EXPECT_EQ(relay.requests().size(), requestsBeforeChange);
    EXPECT_TRUE(signsIn("abcdef?"));
}

TEST_P(AccountScreens, ACancelledDeletionIsNotCarriedOutByALaterPasswordCheck) {
    registerFamily({"Ada", "Ben"});
    openSettings("menuProfiles");
    // The deletion is asked for and then left. The later check of the right password must find no
    // deletion waiting, so both children remain.
    pressOnFirstCard("btnDelete");
    pressOnFirstCard("btnAction");
    press("btnCancel");
    accounts()->validatePassword(PASSWORD);
    pause();
    EXPECT_THAT(children(), ElementsAre("Ada", "Ben"));
}

TEST_P(AccountScreens, TheGuestsPlayGoesToNobodyUntilThePlatformHasAcceptedTheChosenChild) {
    registerFamily({"Ada", "Ben"});
    open(ScreenName::SYNCH_SCREEN);
    EXPECT_EQ(profiles()->currentProfile()->name(), "Ada");
    const auto& synch = find<toolkit::Button>("btnSynch");
    EXPECT_TRUE(synch.enabled());

    // No pause follows this tap, so the change of child may still be under way. The button may be
    // enabled only if the session already belongs to Ben, whichever state is met; after the pause
    // it must be.
    tap("profile2");
    EXPECT_EQ(synch.enabled(), isSessionAuthenticatedAs(profiles()->getProfileByIndex(2)));
    pause();
    EXPECT_TRUE(synch.enabled());
    // The guest's picture has moved level with the chosen child.
    EXPECT_EQ(centerOf(find("guest")).y(), centerOf(find("profile2")).y());

    // The first press brings up the question about erasing and the second declines it, which leads
    // back to the screen with Ben still chosen.
    press("btnCancel");
    press("btnCancel");
    press("btnSynch");
    EXPECT_FALSE(topmost());
    EXPECT_EQ(profiles()->currentProfile()->name(), "Ben");
}

TEST_P(AccountScreens, TheGuestsPlayScreenShowsTheChildrenOfTheMomentAtEveryOpening) {
    registerFamily({"Ada", "Ben"});
    open(ScreenName::SYNCH_SCREEN);
    key(Qt::Key_Back);
    pause();
    // Created through the service while the screen is closed, so the next opening has to read the
    // children again: three of them, and no fourth.
    profiles()->create("Cleo", nullptr);
    finishWork();

    open(ScreenName::SYNCH_SCREEN);
    EXPECT_EQ(find<ProfileImage>("profile3").profile()->name(), "Cleo");
    EXPECT_ANY_THROW(find("profile4"));
}

// Holds the tests for a tablet alone. The derived fixture needs its own instantiation, since that
// of the base suite does not reach it.
class TabletAccountScreens : public AccountScreens {};
INSTANTIATE_TEST_SUITE_P(Devices, TabletAccountScreens, testing::Values(false), [](const auto&) { return "Tablet"; });

TEST_P(TabletAccountScreens, TheSettingsTabIsLockedForAGuestAndStartsOnTheProfilesAtEveryShowing) {
    open(ScreenName::PARENT_CENTER_SCREEN);
    press("settingsView");
    // A guest sees the settings dimmed, with a button over them that leads to the registration.
    EXPECT_EQ(find("contentViewNavigator").parent()->alpha(), SleepableView::DISABLED_ALPHA);
    press("guestSettingsBtn");
    EXPECT_EQ(topmost()->name(), ScreenName::REGISTER_SCREEN);
    key(Qt::Key_Back);
    pause();
    accounts()->create(EMAIL, PASSWORD);
    pause();
    // The lock goes as soon as the account exists, without the centre being reopened.
    EXPECT_ANY_THROW(find("guestSettingsBtn"));

    press("menuAccount");
    EXPECT_NO_THROW(find("tiCurrentPassword"));
    // The tab was left on the account entry. Going to another tab and back must return it to the
    // first entry, in the list as well as in the content.
    press("trackingView");
    press("settingsView");
    EXPECT_ANY_THROW(find("tiCurrentPassword"));
    EXPECT_NO_THROW(find("profile1"));
    EXPECT_EQ(find<toolkit::List>("settingsList").selectedIndex(), 0);
    EXPECT_EQ(logged().count("parent-center-view-manage-profiles'"), 2);
}

TEST_P(TabletAccountScreens, TheForgottenPasswordCalloutChecksTheAddressAndKeepsTheLoginOpen) {
    registerFamily({"Ada"});
    open(ScreenName::LOGIN_SCREEN);
    // A message's button lies outside the callout, and so closes it.
    const auto send = [&](const QString& email) {
        // The callout is opened only if the login screen is on top. After the empty address no
        // message came, so the callout is still open and the next address goes straight into it;
        // after a message it has to be opened again.
        if (topmost()->name() == ScreenName::LOGIN_SCREEN)
            press("btnForgotPassword");
        find<toolkit::TextInput>("tiForgotPwdEmail", *topmost()).setText(email);
        press("btnSend");
    };
    send("");
    EXPECT_THAT(takeMessages(), IsEmpty());
    send("nobody");
    expectMessage("popup_error_email");
    // A well-formed address without an account passes the form's check and gets a different
    // message from a malformed one.
    send("someone-else@example.org");
    expectMessage("login_screen_forgot_pwd_email_nomatch");
    send(EMAIL);
    expectMessage("login_screen_forgot_pwd_success");
    EXPECT_EQ(topmost()->name(), ScreenName::LOGIN_SCREEN);
}

// A tablet's settings tab starts on the profiles at every showing.
class PhoneAccountScreens : public AccountScreens {};
INSTANTIATE_TEST_SUITE_P(Devices, PhoneAccountScreens, testing::Values(true), [](const auto&) { return "Phone"; });

TEST_P(PhoneAccountScreens, TheSheetOfChildrenClosesOnceAnotherIsCurrentOrAnotherScreenIsAsked) {
    registerFamily({"Ada", "Ben"});
    // Makes Ada current, so that the first press below chooses the child who is current already.
    profiles()->switchProfile(profiles()->getProfileByIndex(1));
    pause();
    open(ScreenName::PROFILE_SELECTION_SCREEN_PHONE);
    EXPECT_ANY_THROW(find("btnProgression"));
    // Choosing the current child changes nothing, and the sheet stays open.
    press("profile1");
    ASSERT_TRUE(topmost());
    EXPECT_EQ(topmost()->name(), ScreenName::PROFILE_SELECTION_SCREEN_PHONE);

    press("profile2");
    EXPECT_FALSE(topmost());
    EXPECT_EQ(profiles()->currentProfile()->name(), "Ben");
    EXPECT_TRUE(isSessionAuthenticatedAs(profiles()->currentProfile()));

    open(ScreenName::PROFILE_SELECTION_SCREEN_PHONE);
    // With two children the third entry stands for a new one. Going back from the creation screen
    // shows no sheet beneath it, so the sheet had closed.
    press("profile3");
    ASSERT_TRUE(topmost());
    EXPECT_EQ(topmost()->name(), ScreenName::PROFILE_SCREEN);
    key(Qt::Key_Back);
    pause();
    EXPECT_FALSE(topmost());
    EXPECT_EQ(profiles()->currentProfile()->name(), "Ben");
}

TEST_P(PhoneAccountScreens, ACentreReopenedOnTheDetailViewStillEditsItsChild) {
    registerFamily({"Ada"});
    openSettings("menuProfiles");
    pressOnFirstCard("btnAction");
    // Back closes the whole centre, even from the detail view of a child.
    key(Qt::Key_Back);
    pause();
    ASSERT_FALSE(topmost());

    open(ScreenName::PARENT_CENTER_SCREEN);
    // The reopened centre is still on Ada's details. Saving must rename her and not create a
    // second child.
    EXPECT_EQ(find<toolkit::TextInput>("tiName").text(), "Ada");
    fill("tiName", "Adele");
    press("btnDone");
    EXPECT_THAT(children(), ElementsAre("Adele"));
}

TEST_P(AccountScreens, AfterSigningInTheParentGivesTheGuestsPlayToOneChild) {
    signInAfterGuestPlay({"Ada", "Ben", "Cleo", "Dan"});
    press("profile2");
    press("btnSynch");
    // Ada, the first of the family, gets nothing of the round; all of it goes to the chosen Ben.
    EXPECT_EQ(profiles()->getProfileByIndex(1)->progress(), 0);
    EXPECT_GT(profiles()->getProfileByIndex(2)->progress(), 0);
}

TEST_P(AccountScreens, ThePlayOfAGuestIsErasedOnlyOnAYes) {
    signInAfterGuestPlay({"Ada", "Ben"});
    ASSERT_EQ(topmost()->name(), ScreenName::SYNCH_SCREEN);

    // Asks to leave and then declines the question, so the play is kept and the screen stays. Only
    // btnConfirm, in the second attempt, erases the play, and it then goes to neither child.
    press("btnCancel");
    press("btnCancel");
    EXPECT_EQ(topmost()->name(), ScreenName::SYNCH_SCREEN);
    EXPECT_TRUE(context()->hasOfflineData());
    press("btnCancel");
    press("btnConfirm");
    EXPECT_FALSE(topmost());
    EXPECT_FALSE(context()->hasOfflineData());
    for (int slot = 1; slot <= 2; ++slot)
        EXPECT_EQ(profiles()->getProfileByIndex(slot)->progress(), 0);
}

TEST_P(AccountScreens, AfterANewRegistrationNobodyPlaysAsThePreviousAccountsChild) {
    registerFamily({"Ada"});
    // Kept to compare with later: the second account is created without signing out first, and the
    // session must drop the token of the first account's child.
    const QString adasToken = session()->profileToken()->token();
    accounts()->create("other@example.org", PASSWORD);
    pause();
    EXPECT_TRUE(profiles()->isGuest());
    EXPECT_NE(session()->profileToken()->token(), adasToken);

    profiles()->create("Zoe", nullptr);
    pause();
    EXPECT_THAT(children(), ElementsAre("Zoe"));
}

}  // namespace
}  // namespace tidewheel::moxui
