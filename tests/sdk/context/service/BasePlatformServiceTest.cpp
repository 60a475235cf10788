/*
 * Drives a small made-up family through every kind of data service: both online formats, the
 * store, the shipped file, the chains and the dual service. The fixture scripts a test gateway,
 * makes calls through the family and reads the outcome from recorded events, since a call reports
 * its end by an event and not by a return value. An empty route leaves the choice to the base
 * class, and a named one picks a data service from the factory. Time-out tests move a test clock
 * by hand, so each wait can be checked to the millisecond. The later tests also use the transport
 * directly, to separate what it reports from what the family passes on.
 */
#include "sdk/context/service/BasePlatformService.h"
#include "core/io/Files.h"
#include "sdk/context/manager/SDKOnlineManager.h"
#include "sdk/utils/service/AmfService.h"
#include "sdk/utils/service/GatewayStall.h"
#include "sdk/utils/service/XMLService.h"
#include "support/sdk/PlatformTest.h"

namespace tidewheel::platform::sdk {

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Type = SDKDataServiceType;

// The names are paired by position with the values of a call, so the token comes first and the ids
// second.
const SDKServiceDefinition READ{"kite.read", {"access_token", "ids"}};
// Requiring a connection has two effects tested below: the answer is not stored, and a failed
// remoting call ends in connectionRequiredException.
const SDKServiceDefinition WRITE{"kite.write", {"access_token", "password"}, Connection::Required};
constexpr auto COMPLETED = "kiteCompleted";
constexpr auto STRICT = "strict";

// Carries the whole data outcome, so a test can ask which service answered, whether the store did
// and with which parameters.
class KiteEvent : public EventKind<KiteEvent, SDKServiceCallEvent> {
public:
    explicit KiteEvent(BaseSDKDataServiceEvent outcome) : EventKind(COMPLETED), data(std::move(outcome)) {}

    BaseSDKDataServiceEvent data;
};

class KiteEventFactory : public ISDKServiceEventFactory {
    std::unique_ptr<SDKServiceCallEvent> create(const BaseSDKDataServiceEvent& dataEvent) override {
        return std::make_unique<KiteEvent>(dataEvent);
    }
};

using KiteChain = ChainDataService<NoParser, ChainFailure::Online, Via::Online, Via::Store, Via::File>;

// Goes on to the store when the gateway can't be reached, but ends at once when the gateway
// refuses the call. It has a type name of its own because the factory is asked for services by
// type.
class StrictChain : public ChainDataService<NoParser, ChainFailure::StopAtRefusal, Via::Online, Via::Store> {
public:
    static constexpr auto TYPE = STRICT;

    using ChainDataService::ChainDataService;
};

class KiteDual : public BaseDualDataService {
public:
    using BaseDualDataService::BaseDualDataService;

    // Gives the dual service the store as its second source, asked when remoting fails.
    Ref<BaseDataService> createSharedObjectDataService() override {
        return make<BaseSharedObjectDataService>(session(), cacheManager());
    }
};

// A family whose route the test chooses.
class KiteService : public BasePlatformService {
public:
    using BasePlatformService::BasePlatformService;

    // Goes through callBusy, so a read is framed by serviceBusy and serviceNotBusyAnymore, which a
    // write is not. Without ids the value is null, and that null is part of the store key.
    void read(const Value& ids = nullptr) { callBusy(READ, {"secret-token", ids}); }
    void write() { call(WRITE, {"secret-token", "secret-password"}); }

    QString via;

protected:
    // Overrides the route for reads and writes alike, so a test that sets via must clear it before
    // it relies on the default again. The helper read() does so by its empty default argument.
    QString route(const SDKServiceDefinition& definition, const ServiceValues& values) override {
        return via.isEmpty() ? BasePlatformService::route(definition, values) : via;
    }
    Ref<ISDKDataServiceFactory> createDataServiceFactory() override {
        return make<DataServiceFactory<BaseAmfDataService, BaseJsonDataService, BaseXMLLocalDataService,
                                       BaseSharedObjectDataService, KiteChain, StrictChain, KiteDual>>(session(),
                                                                                                       cacheManager());
    }
    Ref<ISDKServiceEventFactory> createServiceEventFactory() override { return make<KiteEventFactory>(); }
};

class ServiceCall : public PlatformTest {
protected:
    ServiceCall() {
        gateway.answer("kite.read", Value::record({{"colour", "red"}}));
        gateway.answer("kite.write");
        // The base path is static and so shared by all XML services; it has to point at the
        // scratch folder before a test reads a file.
        XMLLocalService::DEFAULT_BASE_PATH = Files::addressOf(scratchFolder());
    }

    // Every credential used with this fixture contains the word "secret", so this one search after
    // each test shows whether any of them reached the log. A new test must name its credentials in
    // the same way to be covered.
    ~ServiceCall() override { EXPECT_THAT(logged().toStdString(), Not(HasSubstr("secret"))); }

    // The dots of an action become folders: kite.read is looked up at kite/read/result.xml. A
    // failed ASSERT leaves just this helper, not the test that called it.
    void shipResult(const QByteArray& xml) {
        ASSERT_TRUE(Files::write(scratchFolder() + "/kite/read/result.xml", xml));
    }

    // The type of the event that ends the call.
    QString outcomeOf(const std::function<void()>& call) {
        // Counted before the call because a stored answer can arrive inside it; counting
        // afterwards would miss that event and wait for another. Only types that the recorder
        // listens to are counted, so a test that expects a further type must add it first.
        const int before = events.count();
        call();
        return until([&] { return events.count() > before; }) ? events.last().type() : "no outcome";
    }
    QString read(const QString& via = {}) {
        kites->via = via;
        return outcomeOf([&] { kites->read(); });
    }
    QString write() {
        return outcomeOf([&] { kites->write(); });
    }
    // Valid only after a completed call, just as error() needs a failed one; check the outcome
    // with ASSERT before using either.
    const BaseSDKDataServiceEvent& answer() const { return events.last<KiteEvent>().data; }
    const SDKError& error() const { return events.last<SDKExceptionEvent>().error(); }

    Ref<KiteService> kites = make<KiteService>(session(), cache());
    // Must stay below kites, since members are initialised in the order of their declaration and
    // the recorder attaches to the service.
    EventRecorder events{kites, {COMPLETED, "unknownException", "connectionRequiredException"}};
};

class OnlineCall : public ServiceCall, public testing::WithParamInterface<const char*> {
protected:
    // The service was already built by the base fixture, so these tests also rely on the session's
    // type being looked up at the time of a call.
    OnlineCall() { session()->setDefaultOnlineDataServiceType(GetParam()); }
};

// The type's text becomes the end of the test's name, for which GoogleTest accepts only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(, OnlineCall, testing::Values(Type::AMF, Type::JSON),
                         [](const auto& info) { return info.param; });

TEST_P(OnlineCall, IsStoredAndThenAnsweredInsideTheCall) {
    ASSERT_EQ(outcomeOf([&] { kites->read(Value::list({17, 16})); }), COMPLETED);
    EXPECT_EQ(answer().kind(), GetParam());
    EXPECT_EQ(gateway.calls().last().request["ids"], Value::list({17, 16}));
    // A remoting request has no "alt" entry, so the fallback text stands in for it; a JSON request
    // must name its format.
    EXPECT_EQ(gateway.calls().last().request["alt"].textOr("amf"), GetParam());

    events.clear();
    events.listen(kites, {"serviceBusy", "serviceNotBusyAnymore"});
    // The same ids as before, but as a text and a floating-point number. They must lead to the
    // same store key as the integers 17 and 16, or the gateway would be called again.
    kites->read(Value::list({"17", 16.0}));
    // There is no wait between the call and this check: a stored answer is delivered before read()
    // returns, and the busy pair closes before the completion.
    ASSERT_THAT(events.types(), ElementsAre("serviceBusy", "serviceNotBusyAnymore", COMPLETED));
    EXPECT_TRUE(answer().isFromStore());
    EXPECT_EQ(answer().result()["colour"], "red");
    EXPECT_EQ(answer().requestParams(), READ.buildServiceParams({"secret-token", Value::list({17, 16})}));
    EXPECT_EQ(gateway.calls().size(), 1);
}

TEST_P(OnlineCall, IsNotStoredInWebModeOrWhenItNeedsAConnection) {
    // The write runs in the normal mode and the read in web mode, so the empty store at the end
    // covers both reasons for not storing.
    EXPECT_EQ(write(), COMPLETED);
    session()->setMode(SDKSession::SESSION_MODE_WEB);
    EXPECT_EQ(read(), COMPLETED);
    EXPECT_THAT(cache()->cacheData().keys(), ElementsAre());
}

TEST_P(OnlineCall, ARefusalHasItsOwnTypeOnlyWhileSomebodyListens) {
    gateway.refuse("kite.write", "InvalidPasswordException");
    // With no listener for the specific type, the event falls back to unknownException, yet the
    // error inside still names the refusal.
    EXPECT_EQ(write(), "unknownException");
    EXPECT_EQ(error().type(), "InvalidPasswordException");
    events.listen(kites, {"invalidPasswordException"});
    EXPECT_EQ(write(), "invalidPasswordException");
}

TEST_P(OnlineCall, OnlyAFailedRemotingCallThatNeedsAConnectionAsksForOne) {
    // One side is made a QString so that the texts are compared; two plain char pointers would
    // compare by address.
    const bool remoting = GetParam() == QString(Type::AMF);
    for (const Condition condition : {Condition::Down, Condition::Unavailable, Condition::Garbled}) {
        gateway.setCondition(condition);
        EXPECT_EQ(read(), "unknownException");
        EXPECT_EQ(write(), remoting ? "connectionRequiredException" : "unknownException");
        // Only the unavailable gateway counts as a temporary failure; one that is down or sends
        // garbage does not.
        EXPECT_EQ(error().isTemporaryUnavailable(), condition == Condition::Unavailable);
    }
}

TEST_P(OnlineCall, AChainFallsBackToTheStoreAndThenTheFile) {
    shipResult("<response><execution><data><colour>shipped</colour></data></execution></response>");
    gateway.setCondition(Condition::Down);
    // Online fails and the store is still empty, so the third link, the file, answers.
    ASSERT_EQ(read(Type::DYNAMIC), COMPLETED);
    EXPECT_EQ(answer().kind(), Type::XML);
    // An answer from the file is not copied into the store. If it were, it would later pass for
    // something the gateway had sent.
    EXPECT_THAT(cache()->cacheData().keys(), ElementsAre());

    gateway.setCondition(Condition::Up);
    ASSERT_EQ(read(Type::DYNAMIC), COMPLETED);
    EXPECT_EQ(answer().kind(), GetParam());

    // Store and file could both answer now. The result is "red" and not "shipped", which shows
    // that the store is asked first.
    gateway.setCondition(Condition::Down);
    ASSERT_EQ(read(Type::DYNAMIC), COMPLETED);
    EXPECT_TRUE(answer().isFromStore());
    EXPECT_EQ(answer().result()["colour"], "red");
}

TEST_P(OnlineCall, TheStoreOverrulesARefusalUnlessTheChainStopsThere) {
    gateway.refuse("kite.read", "InvalidTokenCredentialException");
    // Neither the store nor a file has an answer here. The chain then reports the online failure,
    // not that of the last link it tried.
    ASSERT_EQ(read(Type::DYNAMIC), "unknownException");
    EXPECT_EQ(error().type(), "InvalidTokenCredentialException");

    // An empty record is enough to count as an entry. The key is built from the same token and
    // null ids that read() sends, otherwise the chain would not find it.
    cache()->set(ISDKCacheManager::generateCacheKey(READ, "secret-token", nullptr), Value::record());
    EXPECT_EQ(read(Type::DYNAMIC), COMPLETED);
    // The entry is present, but the refusal ends this chain before it gets to the store.
    EXPECT_EQ(read(STRICT), "unknownException");
    // An unavailable gateway has not refused anything, so even the strict chain goes on and finds
    // the entry.
    gateway.setCondition(Condition::Unavailable);
    EXPECT_EQ(read(STRICT), COMPLETED);
}

// Counts live objects after ten calls, five routes with the gateway up and down, and then after
// the same ten again.
TEST_P(OnlineCall, LeavesNothingBehind) {
    const auto callEveryWay = [&] {
        for (const char* via : {GetParam(), Type::DYNAMIC, Type::DUAL, Type::XML, Type::SOL}) {
            for (const Condition condition : {Condition::Up, Condition::Down}) {
                gateway.setCondition(condition);
                read(via);
            }
        }
        // Recorded events and gateway calls hold on to data of their own, so they are dropped
        // before counting, and the clock is advanced to let delayed work finish.
        events.clear();
        gateway.forgetCalls();
        advance(100);
        return Object::liveCount();
    };
    // The first round may leave lasting objects such as store entries; the second must add none.
    // As only equality is checked, it doesn't matter which argument is evaluated first.
    EXPECT_EQ(callEveryWay(), callEveryWay());
}

TEST_F(ServiceCall, OverlappingCallsCarryTheirOwnIdentities) {
    gateway.refuse("kite.write", "Busy");
    // Asked before the read starts, so this is the identity that the read is going to take.
    const CallId reading = kites->nextCallId();
    // The write starts while the read is still announcing that it is busy, so the two calls are
    // nested. An identity kept in one shared place would be overwritten by the write here.
    kites->addEventListener(SDKServiceEvent::SERVICE_BUSY, owner(), [&] { kites->write(); });
    kites->read();
    ASSERT_TRUE(until([&] { return events.count() == 2; }));
    EXPECT_EQ(events.last<KiteEvent>().callId(), reading);
    EXPECT_NE(events.at<SDKExceptionEvent>(0).callId(), reading);
}

TEST_F(ServiceCall, AStallTimesOutAndItsLateAnswerIsNotHeard) {
    gateway.setCondition(Condition::Stalled);
    kites->read();
    const double start = Clock::now();
    ASSERT_TRUE(until([&] { return gateway.stalledRequests() == 1; }));
    // Waiting for the request to reach the gateway may already have used up some time, so the skip
    // is worked out from the start. It ends at 39,999 ms, and the next single millisecond
    // completes the 40,000.
    clock().skip(start + 39'999 - Clock::now());
    EXPECT_EQ(events.count(), 0);
    clock().skip(1);
    // A time-out ends in connectionRequiredException even for a read that needs no connection,
    // whereas a gateway that is down gives it unknownException.
    EXPECT_THAT(events.types(), ElementsAre("connectionRequiredException"));

    gateway.release();
    // Waits until the released answer has really come in; without this the checks below could pass
    // simply because they ran too early.
    ASSERT_TRUE(until([] { return !OutsideWait::any(); }));
    EXPECT_EQ(events.count(), 1);
    EXPECT_THAT(cache()->cacheData().keys(), ElementsAre());
}

// Shows why the family has to ignore late answers itself: one transport call reports a time-out
// and afterwards a result as well.
TEST_F(ServiceCall, TheTransportItselfPassesALateAnswerOn) {
    gateway.setCondition(Condition::Stalled);
    QStringList outcomes;
    const auto call = make<AmfService>(gateway.address());
    call->setResultCallback([&](IService&, const Value&) { outcomes << "result"; });
    call->setErrorCallback([&](IService&, const Value& failure) { outcomes << SDKError(failure).type(); });
    // Called before a definition is set, so this fails without sending a request, which is why
    // just one stalled request is awaited below.
    call->call();
    call->setDefinition(READ);
    call->call();
    ASSERT_TRUE(until([&] { return gateway.stalledRequests() == 1; }));
    clock().skip(41'000);
    gateway.release();
    ASSERT_TRUE(until([&] { return outcomes.size() == 3; }));
    EXPECT_THAT(outcomes, ElementsAre("Call.NoDefinition", "Call.Timeout", "result"));
}

TEST_F(ServiceCall, WhileStallsAreSkippedATimeOutSparesTheNextCallsTheirWaitsUntilTheGatewayIsHeardAgain) {
    GatewayStall::setSkip(true);
    // True only if the call failed with no time passing on the clock, with the error of a failed
    // call and not of a time-out, and without a new request at the gateway. The last point tells a
    // spared call from one that was sent and quickly rejected.
    const auto unsent = [&](const std::function<QString()>& call) {
        const auto sent = gateway.requests().size();
        const double start = Clock::now();
        const bool failedAtOnce = call() == "connectionRequiredException" && Clock::now() == start;
        return failedAtOnce && error().type() == SDKError::CALL_FAILED && gateway.requests().size() == sent;
    };

    // Noted by the probe's time-out, and forgotten when the next probe is answered.
    gateway.setCondition(Condition::Stalled);
    const EventRecorder verdicts(context()->onlineManager(), {SDKOnlineManagerEvent::ONLINE_STATUS_UPDATE});
    context()->onlineManager()->checkConnection();
    ASSERT_TRUE(until([&] { return gateway.stalledRequests() == 1; }));
    // The probe gives up after its own delay, and that alone is enough to note the stall for the
    // calls that follow.
    clock().skip(SDKOnlineManager::TIME_OUT_DELAY);
    ASSERT_EQ(verdicts.count(), 1);
    EXPECT_TRUE(unsent([&] { return write(); }));
    gateway.setCondition(Condition::Up);
    context()->onlineManager()->checkConnection();
    ASSERT_TRUE(until([&] { return verdicts.count() == 2; }));
    EXPECT_EQ(write(), COMPLETED);

    // Noted by a call's time-out, and forgotten when its late answer comes.
    gateway.setCondition(Condition::Stalled);
    kites->read();
    // Two, because the first probe's request is still held by the gateway and the read adds
    // another.
    ASSERT_TRUE(until([&] { return gateway.stalledRequests() == 2; }));
    clock().skip(AmfService::CALL_TIME_OUT);
    ASSERT_EQ(events.last().type(), "connectionRequiredException");
    EXPECT_TRUE(unsent([&] { return write(); }));
    gateway.release();
    // The note is cleared by the late answer itself, not by a new call, so the write below is sent
    // again.
    ASSERT_TRUE(until([] { return !GatewayStall::isNoted(); }));
    EXPECT_EQ(write(), COMPLETED);

    // Without the skip, a noted stall changes nothing.
    GatewayStall::note(true);
    // The note stays set while the skip is switched off, to show that both are needed before a
    // call is spared.
    GatewayStall::setSkip(false);
    EXPECT_EQ(write(), COMPLETED);
}

TEST_F(ServiceCall, WhileStallsAreSkippedACallKeptWaitingAsLongAsTheProbeMayWaitTimesOutForItsCaller) {
    GatewayStall::setSkip(true);
    gateway.setCondition(Condition::Stalled);
    kites->read();
    const double start = Clock::now();
    ASSERT_TRUE(until([&] { return gateway.stalledRequests() == 1; }));
    // Stops one millisecond before the shorter delay, counted from the start of the call, to pin
    // down the moment at which the caller is told.
    clock().skip(start + AmfService::TIME_OUT_DELAY - 1 - Clock::now());
    EXPECT_EQ(events.count(), 0);
    clock().skip(1);
    ASSERT_THAT(events.types(), ElementsAre("connectionRequiredException"));
    EXPECT_EQ(error().type(), SDKError::CALL_TIMEOUT);
    EXPECT_TRUE(GatewayStall::isNoted());

    // The request waits out its own time-out, and neither that nor its late answer reaches the caller.
    clock().skip(AmfService::CALL_TIME_OUT);
    gateway.release();
    ASSERT_TRUE(until([] { return !OutsideWait::any(); }));
    EXPECT_EQ(events.count(), 1);
    EXPECT_THAT(cache()->cacheData().keys(), ElementsAre());
    EXPECT_FALSE(GatewayStall::isNoted());

    // A call whose answer must be had waits for the whole time-out all the same.
    gateway.setCondition(Condition::Stalled);
    QStringList outcomes;
    // WholeTimeOut opts out of the shorter delay although skipping is switched on, so nothing is
    // reported until CALL_TIME_OUT has fully passed.
    const auto call = make<AmfService>(gateway.address(), AmfService::Patience::WholeTimeOut);
    call->setDefinition(READ);
    call->setErrorCallback([&](IService&, const Value& failure) { outcomes << SDKError(failure).type(); });
    call->call();
    const double sent = Clock::now();
    ASSERT_TRUE(until([&] { return gateway.stalledRequests() == 1; }));
    clock().skip(sent + AmfService::CALL_TIME_OUT - 1 - Clock::now());
    EXPECT_THAT(outcomes, ElementsAre());
    clock().skip(1);
    EXPECT_THAT(outcomes, ElementsAre(SDKError::CALL_TIMEOUT));
}

TEST_F(ServiceCall, ATransportThatGaveUpOnACallAnswersItsNextCall) {
    GatewayStall::setSkip(true);
    gateway.setCondition(Condition::Stalled);
    QStringList outcomes;
    const auto call = make<AmfService>(gateway.address());
    call->setDefinition(READ);
    call->setResultCallback([&](IService&, const Value&) { outcomes << "result"; });
    call->setErrorCallback([&](IService&, const Value& failure) { outcomes << SDKError(failure).type(); });
    call->call();
    ASSERT_TRUE(until([&] { return gateway.stalledRequests() == 1; }));
    clock().skip(AmfService::TIME_OUT_DELAY);
    // The late answer clears the note, but this transport has already given up on the call and
    // must swallow it. Passed on, it would be counted as a result before the second call is even
    // made.
    gateway.release();
    ASSERT_TRUE(until([] { return !GatewayStall::isNoted(); }));

    gateway.setCondition(Condition::Up);
    call->call();
    EXPECT_TRUE(until([&] { return outcomes.size() == 2; }));
    // One entry for each call: the time-out belongs to the first and the result to the second.
    EXPECT_THAT(outcomes, ElementsAre(SDKError::CALL_TIMEOUT, "result"));
}

TEST_F(ServiceCall, OneStatusReportEndsEveryOutstandingCallOnce) {
    gateway.setCondition(Condition::Stalled);
    kites->read();
    ASSERT_TRUE(until([&] { return gateway.stalledRequests() == 1; }));
    // Changed while the read is still held, so the write meets the unavailable gateway with
    // another call outstanding.
    gateway.setCondition(Condition::Unavailable);
    write();
    gateway.release();
    // Leaves time for a second outcome of either call to appear. The exact list below would then
    // have more than two entries.
    advance(200);
    EXPECT_THAT(events.types(), ElementsAre("unknownException", "connectionRequiredException"));
}

TEST_F(ServiceCall, ARefusedConnectionFailsTheCall) {
    kites = make<KiteService>(make<SDKSession>("key", LoopbackServer::deadAddress()), cache());
    // The recorder was attached to the service that has just been replaced, so it has to listen to
    // the new one as well.
    events.listen(kites, {"connectionRequiredException"});
    EXPECT_EQ(write(), "connectionRequiredException");
    EXPECT_EQ(error().type(), SDKError::CALL_FAILED);
}

TEST_F(ServiceCall, WithoutAGatewayTheShippedFileStillAnswers) {
    shipResult("<response><execution><data><colour>shipped</colour></data></execution></response>");
    kites = make<KiteService>(make<SDKSession>("", ""), cache());
    events.listen(kites, {COMPLETED, "connectionRequiredException"});
    // The write has only the online way and fails, while the read's chain can still go on to the
    // file.
    EXPECT_EQ(write(), "connectionRequiredException");
    EXPECT_EQ(read(Type::DYNAMIC), COMPLETED);
}

TEST_F(ServiceCall, HeadersAddedInOneMillisecondAllTravel) {
    session()->setDeviceKey("secret-device");
    kites->write();
    // The headers change while the first write is under way. The second must carry both keys, with
    // the new device key in place of the old one and not beside it.
    session()->setMarketKey("secret-market");
    session()->setDeviceKey("secret-other");
    kites->write();
    // Both writes have to end first, or the last recorded call might still be the first write.
    ASSERT_TRUE(until([&] { return events.count() == 2; }));
    EXPECT_EQ(gateway.calls().last().headers,
              Value::record({{"device_key", "secret-device"}, {"market_key", "secret-market"}}));
}

TEST_F(ServiceCall, TheDualServiceAsksTheStoreAfterARemotingFailure) {
    gateway.setCondition(Condition::Down);
    ASSERT_EQ(read(Type::DUAL), "unknownException");
    // The dual service reports the store's failure, which names the action, whereas the chain
    // above reports the online one.
    EXPECT_EQ(error().message(), "No Cache Entry for :kite.read");
    gateway.setCondition(Condition::Up);
    // This success also fills the store, which is what lets the next read succeed with the gateway
    // down.
    ASSERT_EQ(read(Type::DUAL), COMPLETED);
    gateway.setCondition(Condition::Down);
    ASSERT_EQ(read(Type::DUAL), COMPLETED);
    EXPECT_TRUE(answer().isFromStore());
}

TEST_F(ServiceCall, AJsonErrorIsFoundInEveryForm) {
    const Value inner = Value::record({{"error", SDKError::record("Inner")}});
    for (const char* holder : {"execution", "data"}) {
        // The error is nested one level down, under "execution" in the first round and "data" in
        // the second, and has to be found in both.
        gateway.script("kite.read", [&](const Value&) { return Value::record({{holder, inner}}); });
        ASSERT_EQ(read(Type::JSON), "unknownException");
        EXPECT_EQ(error().type(), "Inner");
    }
    // An answer that is null has no error to find, yet it must count as a failure and not as an
    // empty result.
    gateway.script("kite.read", [](const Value&) { return nullptr; });
    EXPECT_EQ(read(Type::JSON), "unknownException");
}

// Pins down how XML becomes values. An element with only plain k children is a list, as are
// repeated siblings of one name. Texts are trimmed, so " 2 " becomes "2", and an element holding
// only blanks becomes an empty list. Beside other names, a k with a class is stored under that
// class in lower case, so "Market" becomes "market", and the later "new" replaces "old".
TEST_F(ServiceCall, AResultFileBecomesRecordsAndLists) {
    shipResult(R"(<response><execution><data>
        <items><k>1</k><k><id> 2 </id></k></items> <empty> </empty> <twice>a</twice><twice>b</twice>
        <classed><n>0</n><k class="Market">old</k><k class="Market">new</k><k>plain</k></classed>
    </data></execution></response>)");
    ASSERT_EQ(read(Type::XML), COMPLETED);
    EXPECT_EQ(answer().result(), Value::record({
                                     {"items", Value::list({"1", Value::record({{"id", "2"}})})},
                                     {"empty", Value::list()},
                                     {"twice", Value::list({"a", "b"})},
                                     {"classed", Value::record({{"n", "0"}, {"market", "new"}, {"k", "plain"}})},
                                 }));
    // An answer from a file belongs to no particular request, so it has no parameters, unlike one
    // from the store.
    EXPECT_TRUE(answer().requestParams().isAbsent());
}

TEST_F(ServiceCall, ABadResultFileIsAFailedCall) {
    // No file has been shipped yet, so the absence of one is the first failure checked.
    EXPECT_EQ(read(Type::XML), "unknownException");
    // In turn: a document that is not closed, one without an execution, and one whose execution
    // holds an error. The order matters, as the check after the loop reads the error of the last.
    for (const char* xml :
         {"<response>", "<response/>", "<r><execution><error><type>Gone</type></error></execution></r>"}) {
        shipResult(xml);
        EXPECT_EQ(read(Type::XML), "unknownException") << xml;
    }
    EXPECT_EQ(error().type(), "Gone");
}

}  // namespace

}  // namespace tidewheel::platform::sdk
