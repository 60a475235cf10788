#include "sdk/context/service/account/OfflineSignIn.h"
#include "sdk/context/service/account/SDKPlatformAccountService.h"
#include "sdk/context/service/profile/ProfileAction.h"
#include "support/sdk/FamilyTest.h"

namespace tidewheel::platform::sdk {
namespace {

using testing::ElementsAre;

constexpr auto EMAIL = "ada@example.org";
constexpr auto PASSWORD = "rain-boots";

class AccountServiceTest : public FamilyTest {
protected:
    AccountServiceTest() {
        // A careless gateway, which echoes the password.
        const Value answer =
            json("{'access_token': 'parent-token', 'account': {'email': 'ada@example.org', 'password': 'rain-boots'}}");
        for (const auto* action : {"account.authenticate", "account.register", "account.getInfo"})
            gateway.answer(action, answer);
        gateway.answer("account.create", json("{'access_token': 'parent-token'}"));
        gateway.answer("account.changePassword");
        gateway.answer("account.logout");
    }

    Ref<ISDKAccountService> accounts() const { return service()->account(); }

    SDKAccountAuthenticateServiceEvent authenticate(const QString& password = PASSWORD) {
        return complete<SDKAccountAuthenticateServiceEvent>(accounts(), "accountAuthenticateCompleted",
                                                            [&] { accounts()->authenticate(EMAIL, password); });
    }
    QString refusalOf(const QString& email, const QString& password) {
        return failure(accounts(), [&] { accounts()->authenticate(email, password); },
                       {"accountNotFoundException", "accountAuthenticateCompleted"});
    }
    SDKAccountRegisterServiceEvent resume(const QString& token) {
        return complete<SDKAccountRegisterServiceEvent>(accounts(), "accountRegisterCompleted",
                                                        [&] { accounts()->register_(token); });
    }
    SDKAccountGetLastLoggedAccountServiceEvent lastLogged() {
        return complete<SDKAccountGetLastLoggedAccountServiceEvent>(accounts(), "accountGetLastLoggedCompleted",
                                                                    [&] { accounts()->getLastLoggedAccount(); });
    }
    Value passwordCheck() const {
        return cache()->get(key(AccountAction::AUTHENTICATE, applicationKey(), EMAIL))[OfflineSignIn::PASSWORD_CHECK];
    }
};

TEST_F(AccountServiceTest, SignsInOfflineAfterARestartOnlyWithTheRightPassword) {
    EXPECT_TRUE(authenticate().isAmf());
    restartContext();
    gateway.setCondition(Condition::Down);

    EXPECT_EQ(refusalOf(EMAIL, "sun-hat"), "connectionRequiredException");
    EXPECT_EQ(refusalOf("bob@example.org", PASSWORD), "connectionRequiredException");
    EXPECT_TRUE(session()->accountToken()->isGuest());

    const auto offline = authenticate();
    EXPECT_FALSE(offline.isAmf());
    EXPECT_EQ(offline.account()->email(), EMAIL);
    EXPECT_EQ(session()->accountToken()->token(), ACCOUNT_TOKEN);
}

TEST_F(AccountServiceTest, ANewAccountSignsInOffline) {
    const auto created = complete<SDKAccountCreateServiceEvent>(accounts(), "accountCreateCompleted",
                                                                [&] { accounts()->create(EMAIL, PASSWORD); });
    EXPECT_EQ(created.account()->password(), PASSWORD);
    EXPECT_EQ(lastLogged().accountToken()->token(), ACCOUNT_TOKEN);

    gateway.setCondition(Condition::Down);
    const auto account = authenticate().account();
    EXPECT_EQ(account->email(), EMAIL);
    EXPECT_TRUE(account->password().isNull());
}

TEST_F(AccountServiceTest, NoPasswordIsStoredOrLogged) {
    complete(accounts(), "accountCreateCompleted", [&] { accounts()->create(EMAIL, PASSWORD); });
    EXPECT_FALSE(toJson(cache()->cacheData()).contains(PASSWORD));
    const Value firstCheck = passwordCheck();

    EXPECT_EQ(authenticate().account()->password(), PASSWORD);
    resume(ACCOUNT_TOKEN);
    complete(accounts(), "accountGetCompleted", [&] { accounts()->get(); });

    EXPECT_TRUE(cache()->has(key(AccountAction::GET, ACCOUNT_TOKEN)));
    EXPECT_FALSE(toJson(cache()->cacheData()).contains(PASSWORD));
    EXPECT_NE(passwordCheck()["salt"], firstCheck["salt"]);
    EXPECT_NE(passwordCheck()["digest"], firstCheck["digest"]);
    for (const QString& secret : QStringList{PASSWORD, ACCOUNT_TOKEN, applicationKey()})
        EXPECT_FALSE(logged().contains(secret));
}

TEST_F(AccountServiceTest, ThePasswordCheckIsPbkdf2WithItsOwnCountAndFailsWhenDamaged) {
    // Computed with Python's hashlib.pbkdf2_hmac.
    const Value check = json("{'salt': '000102030405060708090a0b0c0d0e0f', 'iterations': 3, 'digest': "
                             "'165495f533df42a51b6ae1fd58bb357d1d411c98a3fafe4ad8d52a497217156b'}");
    const Value request = Value::record({{"application_key", "app"}, {"email", EMAIL}, {"password", PASSWORD}});
    const auto answerWith = [&](const Value& stored) {
        cache()->set(key(AccountAction::AUTHENTICATE, "app", EMAIL),
                     Value::record({{"access_token", "t"}, {"passwordCheck", stored}}));
        return OfflineSignIn::answer(*cache(), request);
    };

    EXPECT_EQ(answerWith(check), json("{'access_token': 't'}"));
    // One that an earlier version wrote, at the count that it used.
    EXPECT_EQ(answerWith(json("{'salt': '9d2c51e07ab34f6811c0d5e29a7f3b64', 'iterations': 100000, 'digest': "
                              "'c0f4a4027ddbba58014aeabe6825b3d67b1f9b4917c93a43961e842bf9aca4cd'}")),
              json("{'access_token': 't'}"));
    EXPECT_TRUE(answerWith({}).isAbsent());
    const QList<Value::Member> damages{{"digest", ""},      {"digest", check["digest"].toText().left(8)},
                                       {"salt", nullptr},   {"iterations", 0},
                                       {"iterations", 3.5}, {"iterations", 4}};
    for (const auto& [field, value] : damages) {
        const Value damaged = check.shallowCopy();
        damaged.set(field, value);
        EXPECT_TRUE(answerWith(damaged).isAbsent()) << qPrintable(field + '=' + value.toText());
    }
}

TEST_F(AccountServiceTest, APasswordThatIsNotUnicodeSignsInNoOneOffline) {
    const QString stored = "abcdef?";
    OfflineSignIn::remember(*cache(), "app", EMAIL, stored, Value::record({{"access_token", "t"}}));
    const auto answerFor = [&](const QString& password) {
        return OfflineSignIn::answer(
            *cache(), Value::record({{"application_key", "app"}, {"email", EMAIL}, {"password", password}}));
    };
    EXPECT_EQ(answerFor(stored), Value::record({{"access_token", "t"}}));
    // A lone surrogate would be written in UTF-8 as that "?".
    EXPECT_TRUE(answerFor("abcdef" + QString(QChar(0xdfff))).isAbsent());
}

TEST_F(AccountServiceTest, APasswordThatIsNotUnicodeIsRefusedBeforeItIsSent) {
    authenticate();
    gateway.forgetCalls();
    EventRecorder marks(accounts(), {"serviceBusy", "serviceNotBusyAnymore"});
    const QString lone = "abcdef" + QString(QChar(0xd800));
    const auto refusal = [&](const std::function<void()>& operation) {
        return failure(accounts(), operation, {"accountNotFoundException", "invalidPasswordException"});
    };

    for (const auto* transport : {"amf", "json"}) {
        session()->setDefaultOnlineDataServiceType(transport);
        EXPECT_EQ(refusal([&] { accounts()->authenticate(EMAIL, lone); }), "accountNotFoundException") << transport;
        EXPECT_EQ(refusal([&] { accounts()->create(EMAIL, lone); }), "invalidPasswordException") << transport;
        EXPECT_EQ(refusal([&] { accounts()->changePassword(lone); }), "invalidPasswordException") << transport;
    }
    EXPECT_TRUE(gateway.calls().isEmpty());
    EXPECT_EQ(marks.count("serviceBusy"), 6);
    EXPECT_EQ(marks.count("serviceNotBusyAnymore"), 6);
    EXPECT_EQ(session()->accountToken()->token(), ACCOUNT_TOKEN);
}

TEST_F(AccountServiceTest, AfterAPasswordChangeOnlyTheNewOneSignsInOffline) {
    authenticate();
    complete(accounts(), "accountChangePasswordCompleted", [&] { accounts()->changePassword("snow-suit"); });
    gateway.refuse("account.changePassword", "InvalidPasswordException");
    EXPECT_EQ(failure(accounts(), [&] { accounts()->changePassword("x"); }), "unknownException");
    restartContext();
    gateway.setCondition(Condition::Down);

    EXPECT_EQ(refusalOf(EMAIL, PASSWORD), "connectionRequiredException");
    EXPECT_EQ(authenticate("snow-suit").accountToken()->token(), ACCOUNT_TOKEN);
}

TEST_F(AccountServiceTest, TheStoreNeverOverrulesARefusal) {
    authenticate();
    gateway.refuse("account.authenticate", "AccountNotFoundException");
    gateway.refuse("account.register", "AccountNotFoundException");

    for (const auto* transport : {"amf", "json"}) {
        session()->setDefaultOnlineDataServiceType(transport);
        EXPECT_EQ(refusalOf(EMAIL, PASSWORD), "accountNotFoundException") << transport;
        EXPECT_EQ(failure(accounts(), [&] { accounts()->register_(ACCOUNT_TOKEN); }), "unknownException") << transport;
    }
}

TEST_F(AccountServiceTest, ResumesTheLastAccountOffline) {
    EXPECT_FALSE(lastLogged().account());
    EXPECT_FALSE(lastLogged().accountToken());
    authenticate();
    restartContext();
    gateway.setCondition(Condition::Down);

    EXPECT_EQ(resume(lastLogged().accountToken()->token()).account()->email(), EMAIL);
    EXPECT_EQ(session()->accountToken()->token(), ACCOUNT_TOKEN);
}

TEST_F(AccountServiceTest, TheGuestIsResumedWithoutTheGateway) {
    const Value guest = SDKGuestAccountToken::TOKEN;
    cache()->set(key(AccountAction::REGISTER, applicationKey(), guest),
                 Value::record({{"access_token", guest}, {"account", Value::record({{"access_token", guest}})}}));

    const auto resumed = resume(guest.toText());

    EXPECT_TRUE(resumed.account()->isGuest());
    EXPECT_TRUE(resumed.accountToken()->isGuest());
    EXPECT_TRUE(gateway.calls().isEmpty());
}

TEST_F(AccountServiceTest, RetrievingNoAccountLeavesTheGuest) {
    gateway.answer("account.retrieve");
    const auto retrieved = complete<SDKAccountRetrieveServiceEvent>(accounts(), "accountRetrieveCompleted",
                                                                    [&] { accounts()->retrieve(); });

    EXPECT_FALSE(retrieved.account());
    EXPECT_FALSE(retrieved.accountToken());
    EXPECT_TRUE(cache()->cacheData().keys().isEmpty());
}

TEST_F(AccountServiceTest, LogoutEmptiesTheStoreAndCompletesAtOnceAndAgainWithTheAnswer) {
    authenticate();
    EventRecorder events(accounts(), {"accountLogoutCompleted"});
    const CallId call = accounts()->nextCallId();

    accounts()->logout();

    EXPECT_EQ(events.last<SDKAccountLogoutServiceEvent>().callId(), call);
    EXPECT_TRUE(session()->accountToken()->isGuest());
    ASSERT_TRUE(until([&] { return events.count() == 2; }));
    EXPECT_EQ(gateway.calls().last().request["access_token"], ACCOUNT_TOKEN);
    EXPECT_TRUE(cache()->cacheData().keys().isEmpty());
}

TEST_F(AccountServiceTest, LogoutWithPersistentDataForgetsOnlyWhoWasLast) {
    session()->setPersistentData(true);
    authenticate();
    cache()->set(key(ProfileAction::GET_LAST_LOGGED_PROFILE), 7);
    gateway.setCondition(Condition::Down);
    EventRecorder events(accounts(), {"accountLogoutCompleted", "connectionRequiredException"});

    accounts()->logout();

    ASSERT_TRUE(until([&] { return events.count() == 2; }));
    EXPECT_THAT(events.types(), ElementsAre("accountLogoutCompleted", "connectionRequiredException"));
    EXPECT_THAT(cache()->cacheData().keys(),
                testing::UnorderedElementsAre(key(AccountAction::REGISTER, applicationKey(), ACCOUNT_TOKEN),
                                              key(AccountAction::AUTHENTICATE, applicationKey(), EMAIL)));
}

TEST_F(AccountServiceTest, WebModeNeedsATokenAndKeepsOnlyTheOfflineSignIn) {
    session()->setMode(SDKSession::SESSION_MODE_WEB);
    EXPECT_THROW(accounts()->get(), SDKAccountTokenError);

    authenticate();

    EXPECT_THAT(cache()->cacheData().keys(), ElementsAre(key(AccountAction::AUTHENTICATE, applicationKey(), EMAIL)));
}

}  // namespace
}  // namespace tidewheel::platform::sdk
