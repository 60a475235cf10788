/*
 * Runs a tree of requests and writes their answers to the cache when the last one has ended.
 * Requests without a dependency start first; each result starts the requests that depend on it,
 * and those made per child are copied for every profile in the list. The profile list is stored as
 * soon as it arrives, while other answers wait in the run, so a cancelled run leaves them
 * unwritten. All state of a run sits in one Run object, and comparing it with `_run` tells whether
 * work in progress still belongs to the current run.
 */
#include "sdk/context/manager/synch/SDKDataCacheManager.h"

#include "core/core/Scheduler.h"
#include "sdk/context/manager/synch/LocalPlayGuard.h"
#include "sdk/context/service/profile/ProfileAction.h"
#include "sdk/context/service/ugc/SDKUGCCacheUtils.h"
#include "sdk/context/service/ugc/UGCAction.h"
#include "sdk/utils/SDKLogger.h"

namespace tidewheel::platform::sdk {

using DataEvent = BaseSDKDataServiceEvent;

// Everything that lasts for one run. It owns the listeners on the data services, so a discarded run hears no more.
class SDKDataCacheManager::Run : public Object {
public:
    explicit Run(const Ref<ISDKCacheManager>& cache) : localPlay(cache) {}

    std::vector<Ref<ISDKDataCacheRequest>> requests;
    // Counts every request begun and never goes down, unlike `outstanding`, which drops with each
    // outcome.
    int started = 0;
    int outstanding = 0;
    // Above 0 while siblings are being started: one that ends at once must not end the run ahead of the others.
    int starting = 0;
    bool hasErrors = false;
    std::vector<SDKDataCacheResult> answers;
    // Answers of this run by cache key, readable before they are written to the store.
    QHash<QString, Value> answersByKey;
    LocalPlayGuard localPlay;
    Scheduler::TaskId timeOut;
    Scheduler::TaskId profileListTimeOut;
};

SDKDataCacheManager::SDKDataCacheManager(Ref<ISDKSession> session, Ref<ISDKCacheManager> cacheManager)
    : _session(std::move(session)), _cacheManager(std::move(cacheManager)) {}

void SDKDataCacheManager::request() {
    // Dropping the previous run also releases the manager's hold on itself, so this reference
    // keeps it alive through the call.
    const Ref<SDKDataCacheManager> self = this;
    discardRun();
    const auto run = make<Run>(_cacheManager);
    // Must be set before `registerRequests`, because `addRequest` puts the requests into the
    // current run.
    _run = run;
    registerRequests();

    _keepAlive.hold(this);
    if (REQUEST_TIME_OUT > 0)
        run->timeOut = Scheduler::after(REQUEST_TIME_OUT, weakly(this, &SDKDataCacheManager::cancel));
    startDependants(*run, nullptr);
    // Roots that found no child to start for leave the run to its time limit.
    if (run->requests.empty() || run->started > 0)
        invalidateProcess(*run);
}

// Sends the event even when no run is in progress. A profile list that has already been stored
// stays.
void SDKDataCacheManager::cancel() {
    const Ref<SDKDataCacheManager> self = this;
    discardRun();
    dispatchEvent(SDKDataCacheManagerEvent(SDKDataCacheManagerEvent::DATA_CACHE_COMPLETED));
}

bool SDKDataCacheManager::processing() const {
    return _run && _run->outstanding > 0;
}

void SDKDataCacheManager::discardRun() {
    const auto self = _keepAlive.release();
    if (const Ref<Run> run = std::exchange(_run, nullptr)) {
        Scheduler::cancel(run->timeOut);
        Scheduler::cancel(run->profileListTimeOut);
    }
}

void SDKDataCacheManager::addRequest(Ref<ISDKDataCacheRequest> request) {
    _run->requests.push_back(std::move(request));
}

// A null parent selects the roots, whose dependency id is empty. With three profiles in the list,
// one per-child request becomes three, each counted separately; with none it starts nothing.
void SDKDataCacheManager::startDependants(Run& run, const ISDKDataCacheRequest* parent) {
    ++run.starting;
    for (const auto& request : std::vector(run.requests)) {
        if (request->dependencyId() != (parent ? parent->id() : QString()))
            continue;
        if (const auto perProfile = as<SDKProfileDataCacheRequest>(request)) {
            for (const Value& profile : getProfileListFromCache())
                processRequest(run, perProfile->copyFor(profile), parent ? parent : request.get());
        } else {
            processRequest(run, request, parent);
        }
    }
    --run.starting;
}

void SDKDataCacheManager::processRequest(Run& run, const Ref<ISDKDataCacheRequest>& request,
                                         const ISDKDataCacheRequest* parent) {
    // A listener may have cancelled or replaced the run since its last request started.
    if (&run != _run)
        return;
    if (!parent && request->id() == PROFILE_GET_ALL)
        run.profileListTimeOut =
            Scheduler::after(GET_ALL_TIME_OUT, weakly(this, &SDKDataCacheManager::onProfileListTimeOut));
    ++run.started;
    // Counted before sending, since the outcome may arrive inside `send`. A request that throws is
    // closed as an error, which takes the count down again.
    ++run.outstanding;
    try {
        send(run, request, parent);
    } catch (const Error& error) {
        sdkLog().error("Request {0} could not start: {1}", request->toString(), error.message());
        onDataServiceError(run, *request);
    }
}

void SDKDataCacheManager::send(Run& run, const Ref<ISDKDataCacheRequest>& request, const ISDKDataCacheRequest* parent) {
    const Ref<BaseDataService> dataService = request->serviceFactoryFunction()();
    if (!dataService)
        throw Error("Service has to extends BaseDataService");
    const SDKServiceDefinition& method = request->method();
    sdkLog().info("Processing request {0} {1}", classNameOf(*dataService), method.action());

    fetchRequestParams(*request, parent);
    if (request->params().empty())
        sdkLog().error("No params fetched for request {0}", request->toString());
    const Value params = method.buildServiceParams(request->params());
    // The snapshot has to be taken before the request goes out. It uses the same key that
    // `invalidateProcess` later asks about.
    if (const auto forChild = as<SDKProfileDataCacheRequest>(request))
        run.localPlay.watch(generateCacheKey(method, params), method, forChild->profileToken());

    // Capturing `request` keeps a per-child copy alive until its outcome, as the copies are not in
    // `run.requests`. Both listeners go at the first outcome, so a request is counted down once.
    const auto onOutcome = weakly(this, [this, &run, request, params](const DataEvent& event) {
        event.currentTarget()->removeEventListeners(&run);
        if (event.type() == DataEvent::DATA_RESULT)
            onDataServiceResult(run, *request, {event.serviceDefinition(), event.result(), params});
        else
            onDataServiceError(run, *request);
    });
    for (const char* type : {DataEvent::DATA_RESULT, DataEvent::DATA_ERROR})
        dataService->addEventListener(type, &run, [onOutcome](const DataEvent& event) { onOutcome(event); });
    dataService->send(method, params);
}

void SDKDataCacheManager::onDataServiceResult(Run& run, const ISDKDataCacheRequest& request,
                                              const SDKDataCacheResult& answer) {
    sdkLog().info("onDataServiceResult {0}", answer.definition.action());
    const bool isProfileList = answer.definition == ProfileAction::GET_ALL;
    // A result that is not a record is not kept, yet it counts as an outcome without error and its
    // dependants still start.
    if (answer.result.isRecord()) {
        // Has to come before `startDependants`, which takes the children from this answer.
        setTemporaryCacheResultByKey(generateCacheKey(answer.definition, answer.params), answer.result);
        if (isProfileList)
            processDataResult(answer);
        else
            run.answers.push_back(answer);
    }
    if (isProfileList) {
        Scheduler::cancel(run.profileListTimeOut);
        dispatchEvent(SDKDataCacheManagerEvent(SDKDataCacheManagerEvent::PROFILES_GET_ALL_CACHE_COMPLETED));
    }
    --run.outstanding;
    startDependants(run, &request);
    invalidateProcess(run);
}

// Dependants of a failed request are not started, but the run goes on with the others and still
// writes their answers.
void SDKDataCacheManager::onDataServiceError(Run& run, const ISDKDataCacheRequest& request) {
    sdkLog().info("onDataServiceError {0}", request.method().action());
    --run.outstanding;
    run.hasErrors = true;
    if (request.method() == ProfileAction::GET_ALL)
        Scheduler::cancel(run.profileListTimeOut);
    invalidateProcess(run);
}

void SDKDataCacheManager::onProfileListTimeOut() {
    const Ref<Run> run = _run;
    // Set ahead of the event, so that its listeners already find the session offline.
    _session->setIsOffline(true);
    dispatchEvent(SDKDataCacheManagerEvent(SDKDataCacheManagerEvent::PROFILES_GET_ALL_CACHE_COMPLETED));
    // A listener may have cancelled the run or begun another. Cancelling again would send a second
    // completion or stop the new run.
    if (run == _run)
        cancel();
}

void SDKDataCacheManager::invalidateProcess(Run& run) {
    if (&run != _run || run.outstanding > 0 || run.starting > 0)
        return;
    // Backwards, so that of two answers with one key the earlier stays.
    for (auto answer = run.answers.rbegin(); answer != run.answers.rend(); ++answer) {
        // If a child finishes a round while the answer is on its way, the stored entry differs
        // from its snapshot and the fetched answer is left out.
        if (!run.localPlay.isAheadOfGateway(generateCacheKey(answer->definition, answer->params)))
            processDataResult(*answer);
    }
    // Runs while the run still exists, so `hasErrors` and the temporary answers can still be read;
    // both are gone when the event is sent. Sending it last lets a listener start a new run that
    // is not discarded here.
    finishProcess();
    discardRun();
    dispatchEvent(SDKDataCacheManagerEvent(SDKDataCacheManagerEvent::DATA_CACHE_COMPLETED));
}

void SDKDataCacheManager::processDataResult(const SDKDataCacheResult& answer) {
    if (answer.definition == UGCAction::GET)
        SDKUGCCacheUtils::addStatesToCache(*_cacheManager, answer.params[ProfileProperty::ACCESS_TOKEN].textOr(),
                                           answer.result[SDKUGCStateDataKey::STATES]);
    else
        _cacheManager->storeAnswer(generateCacheKey(answer.definition, answer.params), answer.result, answer.params);
}

bool SDKDataCacheManager::hasErrors() const {
    return _run && _run->hasErrors;
}

Value SDKDataCacheManager::getTemporaryCacheResultByKey(const QString& key) const {
    return _run ? _run->answersByKey.value(key) : Value();
}

void SDKDataCacheManager::setTemporaryCacheResultByKey(const QString& key, const Value& result) {
    if (_run)
        _run->answersByKey.insert(key, result);
}

QString SDKDataCacheManager::generateCacheKey(const SDKServiceDefinition& definition, const Value& params) {
    // All user content of a token is one entry, whatever was asked for.
    return ISDKCacheManager::generateCacheKey(
        definition, definition == UGCAction::GET ? params[ProfileProperty::ACCESS_TOKEN] : params);
}

QList<Value> SDKDataCacheManager::getProfileListFromCache() const {
    // The account token alone gives the same key as a params record whose only value is that
    // token, since a single record stands for its fields' values. This run's list is preferred to
    // the stored one.
    const QString key = ISDKCacheManager::generateCacheKey(ProfileAction::GET_ALL, _session->accountToken()->token());
    return getTemporaryCacheResultByKey(key).orElse(_cacheManager->get(key))[ProfileDataKey::PROFILES].items();
}

SDKDataCacheRequest::ServiceFactoryFunction SDKDataCacheManager::overRemoting() const {
    // Makes a new service at every call. Were one shared, the first outcome would remove the run's
    // listeners for the other requests as well.
    return [session = _session] { return make<BaseAmfDataService>(session); };
}

SDKDataCacheRequest::ServiceFactoryFunction SDKDataCacheManager::fromStore() const {
    // Holds the session and the cache but not the manager, so a stored factory does not keep the
    // manager alive.
    return [session = _session, cache = _cacheManager] { return make<BaseSharedObjectDataService>(session, cache); };
}

}  // namespace tidewheel::platform::sdk
