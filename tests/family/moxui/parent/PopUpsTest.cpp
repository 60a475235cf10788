/*
 * Checks the parent pop-ups, such as messages, questions, the password gate and the update notice,
 * on both devices and in two languages. The fixture sets device, language and the gateway's
 * answers before the launch, and a recorder notes which screens were shown and closed. Tests then
 * open a screen by name or by an event, work it with taps and keys, and look at what is on top,
 * what was recorded and what the gateway was asked.
 */
#include "core/core/Json.h"
#include "family/moxui/parent/event/ParentEvents.h"
#include "family/moxui/parent/navigation/ScreenName.h"
#include "family/moxui/parent/popup/MoxPopUpManagerImpl.h"
#include "family/moxui/parent/popup/ParentPopup.h"
#include "support/core/StandIns.h"
#include "support/family/MoxUiTest.h"
#include "toolkit/controls/TextInput.h"

namespace tidewheel::moxui {

namespace {

using namespace toolkit;
using testing::ElementsAre;

constexpr auto GATE = ScreenName::ACCOUNT_VALIDATE_PASSWORD_POPUP;
constexpr auto UPDATE = ScreenName::UPDATE_VERSION_POPUP;
constexpr auto SHOWED = UiNavigationEvent::POPUP_SHOWED;
constexpr auto CLOSED = UiNavigationEvent::POPUP_CLOSED;

struct Setting {
    bool onPhone;
    const char* locale;
};

class PopUps : public ScriptedMoxUiTest, public testing::WithParamInterface<Setting> {
protected:
    // All of this has to be in place before start() launches the application.
    PopUps() {
        if (onPhone())
            usePhone();
        TextBundles::setLocaleChain({GetParam().locale});
        scriptFamily({"Ann"});
    }

    // Messages that came up during the launch are dropped, so each test counts only its own.
    void start() {
        launch();
        finishWork();
        takeMessages();
    }
    void open(const QString& screen) {
        moxUi().showPopup(screen);
        frames(12);
    }
    // Has to be called before start(), because the notice comes up from the launch without being
    // asked for.
    void offerVersion(bool mandatory) {
        const Value version =
            parseJson(R"({"name": "2.0", "description": "Snow now falls softly, and Zumi has a new hat."})");
        version.set("is_mandatory", mandatory);
        gateway.answer("application.getVersion", Value::record({{"version", version}}));
    }

    static bool onPhone() { return GetParam().onPhone; }
    static Ref<Component> top() { return PopUpManager::instance().topmostPopUp(); }
    static void look(const QString& name) { shot(name + (onPhone() ? "-phone-" : "-tablet-") + GetParam().locale); }
    // Joins the lines as displayed, so a text that was wrapped compares equal to its source, and
    // one that was cut off does not.
    static QString shownText() { return find<Label>("lblText").displayedLines().join(' ').simplified(); }

    // Listens from before the launch, so the order of types covers the whole test.
    EventRecorder events{bus(), {SHOWED, CLOSED}};
};

INSTANTIATE_TEST_SUITE_P(, PopUps,
                         testing::Values(Setting{false, "en_US"}, Setting{false, "fr_FR"}, Setting{true, "en_US"},
                                         Setting{true, "fr_FR"}),
                         [](const auto& info) {
                             // Gives names such as phone_fr_FR, made only of letters and
                             // underscores, as test names require.
                             return std::string(info.param.onPhone ? "phone_" : "tablet_") + info.param.locale;
                         });

TEST_P(PopUps, MessagesStackShowTheirWholeTextAndLeaveTheGameAwake) {
    start();
    const QString longest = parentText("connection_required_message");
    showMessage(longest);
    showMessage("Second");
    frames(12);
    // On a tablet a message of 300 by 175 is centred: (1024 - 300) / 2 = 362 and (768 - 175) / 2 =
    // 296.5. On a phone it spans the width and ends at the bottom, 468 + 300 = 768.
    EXPECT_EQ(areaOf(*top()), onPhone() ? QRectF(0, 468, 1024, 300) : QRectF(362, 296.5, 300, 175));
    tap("btnOk");
    look("message");
    EXPECT_EQ(shownText(), longest.simplified());

    // A tap outside closes a message on a phone only. On a tablet the Back key below closes it.
    tap(QPointF(5, 5));
    EXPECT_EQ(top() == nullptr, onPhone());
    key(Qt::Key_Back);
    EXPECT_FALSE(top());
    // Messages are not announced as shown or closed, unlike the screens.
    EXPECT_EQ(events.count(), 0);
}

TEST_P(PopUps, AQuestionIsAnsweredByItsButtonsOnly) {
    start();
    const EventRecorder answers(bus(), {PopupMessageEvent::CONFIRM_RESULT_MESSAGE_POPUP});
    const auto ask = [&] {
        bus()->dispatchEvent(PopupMessageEvent(PopupMessageEvent::SHOW_CONFIRM_MESSAGE_POPUP,
                                               parentText("synch_screen_erase_data_msg")));
        frames(12);
    };
    ask();
    look("question");
    // A tap outside does not answer the question or close it, so btnConfirm can still be tapped.
    tap(QPointF(5, 5));
    tap("btnConfirm");
    ask();
    tap("btnCancel");
    ask();
    key(Qt::Key_Back);
    // Three questions but two answers: Back closes the last one without sending a result.
    ASSERT_EQ(answers.count(), 2);
    EXPECT_TRUE(answers.at<PopupMessageEvent>(0).confirmed());
    EXPECT_FALSE(answers.at<PopupMessageEvent>(1).confirmed());
    EXPECT_FALSE(top());
}

TEST_P(PopUps, AScreenOpensOnceAndOneThatIsCoveredIsOnlyRaised) {
    start();
    open(GATE);
    type("typed");
    // Opening the gate again, on top or covered by the notice, keeps the same one with its typed
    // text and sends no second event.
    open(GATE);
    open(UPDATE);
    open(GATE);
    EXPECT_EQ(top()->name(), GATE);
    EXPECT_EQ(find<TextInput>("tiPassword").text(), "typed");
    EXPECT_THAT(events.types(), ElementsAre(SHOWED, SHOWED));

    key(Qt::Key_Back);
    EXPECT_EQ(events.last<UiNavigationEvent>().screenName(), GATE);
    // The notice was still open beneath the gate, so this announces nothing new. Disposal then
    // closes it, which makes the second closing event.
    open(UPDATE);
    moxUi().disposeMoxUi();
    EXPECT_FALSE(top());
    EXPECT_THAT(events.types(), ElementsAre(SHOWED, SHOWED, CLOSED, CLOSED));

    open("noSuchScreen");
    EXPECT_THAT(takeUncaughtErrors(), ElementsAre("onShowPopup() screen id noSuchScreen doesnt exist"));
}

TEST_P(PopUps, OpenOnesSleepWithTheApplication) {
    start();
    open(GATE);
    bus()->dispatchEvent(moxcommon::MoxCommonContextEvent(moxcommon::MoxCommonContextEvent::SLEEP));
    EXPECT_TRUE(as<BaseParentPopup>(top())->isSleeping());
    bus()->dispatchEvent(moxcommon::MoxCommonContextEvent(moxcommon::MoxCommonContextEvent::WAKE_UP));
    EXPECT_FALSE(as<BaseParentPopup>(top())->isSleeping());
}

TEST_P(PopUps, TheGateValidatesOnceAndNeverAfterItWasClosed) {
    start();
    const EventRecorder validations(bus(), {AccountEvent::ACCOUNT_PASSWORD_VALIDATED});
    const auto submitTwice = [&] {
        open(GATE);
        type("open sesame");
        // The answer is held back, so the tap and the Return key both submit while the first check
        // is still open.
        gateway.setCondition(Condition::Stalled);
        tap("btnOk");
        find<TextInput>("tiPassword").setFocus();
        key(Qt::Key_Return);
    };
    const auto answer = [&] {
        gateway.release();
        finishWork();
    };

    submitTwice();
    look("gate");
    EXPECT_FALSE(texts().join(' ').contains("sesame"));
    // The gate is closed before the answer arrives, first by its button and then by Back. The late
    // acceptance must not count as a validation.
    tap("btnCancel");
    answer();
    submitTwice();
    key(Qt::Key_Back);
    answer();
    EXPECT_EQ(validations.count(), 0);

    // Forgets the two earlier rounds, so the single call counted below shows that the double
    // submission sent one request.
    gateway.forgetCalls();
    submitTwice();
    answer();
    EXPECT_EQ(gateway.calls("account.authenticate").size(), 1);
    EXPECT_EQ(validations.count(), 1);
    EXPECT_FALSE(top());
}

TEST_P(PopUps, AWrongPasswordLeavesTheGateOpenForAnotherTry) {
    start();
    gateway.refuse("account.authenticate", "AccountNotFoundException");
    open(GATE);
    type("wrong");
    tap("btnOk");
    finishWork();
    EXPECT_THAT(takeMessages(), ElementsAre(parentText("AccountNotFoundException")));
    // Closes the message only; the gate beneath keeps its text, which is submitted again once the
    // gateway accepts it.
    key(Qt::Key_Back);

    scriptFamily({"Ann"});
    tap("btnOk");
    finishWork();
    EXPECT_FALSE(top());
}

TEST_P(PopUps, TheUpdateNoticeRemembersOnlyATickedPostponement) {
    offerVersion(false);
    start();
    frames(12);
    look("update");
    // The box is ticked but the notice is left by Back, and at the next opening it is postponed
    // without a tick. Neither may be stored.
    tap("chkForgetMe");
    key(Qt::Key_Back);
    open(UPDATE);
    tap("btnRemindMe");
    EXPECT_FALSE(context()->cacheManager()->has("version-check-2.0"));

    open(UPDATE);
    tap("chkForgetMe");
    tap(onPhone() ? "btnRemindMe" : "btnClose");
    // The key ends with the name of the version, so the postponement holds for 2.0 alone.
    EXPECT_EQ(context()->cacheManager()->get("version-check-2.0"), true);
}

TEST_P(PopUps, AMandatoryVersionOffersOnlyTheStore) {
    const auto opener = make<FakeUrlOpener>();
    // Stands in for the system's opener, so the store's address is recorded and not opened.
    World::set<UrlOpener>(opener);
    offerVersion(true);
    start();
    frames(12);
    look("mandatory");
    EXPECT_FALSE(texts().contains(parentText("update_version_remind_me")));
    const QRectF button = areaOf(find<Component>("btnUpdated"));
    // As the only button it is centred on the width of 1024, hence 512, and ends 40 above the
    // lower edge of the notice.
    EXPECT_NEAR(button.center().x(), 512, 1);
    EXPECT_NEAR(button.bottom(), areaOf(*top()).bottom() - 40, 1);

    tap("btnUpdated");
    EXPECT_TRUE(until([&] { return opener->opened.size() == 1; }));
    EXPECT_FALSE(top());
}

TEST_P(PopUps, TheForgottenPasswordFormChecksTheAddressFirst) {
    start();
    gateway.answer("account.resetPassword");
    open(ScreenName::ACCOUNT_FORGET_PASSWORD_PHONE);
    if (!onPhone()) {
        // The form exists for phones only; on a tablet asking for it is an error.
        EXPECT_EQ(takeUncaughtErrors().size(), 1);
        return;
    }
    look("forgotten");
    // The field is still empty, so nothing is sent and no message appears: the one message taken
    // below belongs to the malformed address.
    key(Qt::Key_Return);
    type("parent@example");
    key(Qt::Key_Return);
    EXPECT_THAT(takeMessages(), ElementsAre(parentText("popup_error_email")));
    key(Qt::Key_Back);

    find<TextInput>("tiEmail").setText("parent@example.org");
    tap("btnOk");
    finishWork();
    // Of the three submissions only the one with a well-formed address reached the gateway.
    EXPECT_EQ(gateway.calls("account.resetPassword").size(), 1);
    EXPECT_FALSE(top());
}

}  // namespace

}  // namespace tidewheel::moxui
