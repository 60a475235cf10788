/*
 * Answers progression calls from the store and creates the transports that do so. Reads use either
 * the child's stored list or an answer cached under a key made from the request. A save finds or
 * makes the round's record, counts the attempt into it, queues the request and answers with the
 * record.
 */
#include "sdk/context/service/progression/ProgressionDataServices.h"

namespace tidewheel::platform::sdk {

namespace {

using Field = ProgressionProperty;
using Result = SDKCacheManagerParserResult;

Value listAnswer(const Value& records) {
    return Value::record({{ProgressionDataKey::PROGRESSIONS, records}});
}

// Such as "progression.save SharedObjectError save".
QString failureTypeOf(const SDKServiceDefinition& definition) {
    // Keeps what follows the first dot, so "progression.save" contributes "save".
    return missOf(definition) + ' ' + definition.action().section('.', 1);
}

// Leaves the counters out: countAttempt() starts a missing one from 0, so the first attempt brings
// `nb_attempt` to 1.
Value unplayedRecord(const ISDKElementProgressionDefinition& round, const Value& date) {
    return Value::record({{Field::ELEMENT_PROGRESSION_DEFINITION_ID, round.id()},
                          {Field::_ELEMENT_PROGRESSION, round.serialize()},
                          {Field::HASH, round.hash()},
                          {Field::CREATED_AT, date}});
}

// Totals add up, while the two flags are overwritten by the latest attempt. With 3 attempts, 2
// successes and 90 seconds, a failed attempt of 30 seconds gives 4, 2 and 120, and `succeeded`
// becomes false. The record passed in is itself changed.
void countAttempt(const Value& record, const Value& attempt) {
    const auto add = [&](const QString& field, int amount) { record.set(field, record[field].toInt() + amount); };
    const bool succeeded = attempt[Field::SUCCEEDED].isTruthy();
    const bool completed = attempt[Field::COMPLETED].isTruthy();
    const Value date = attempt[Field::DATE];

    add(Field::TIME_PLAYED, attempt[Field::TIME_PLAYED].toInt());
    add(Field::NB_ATTEMPT, 1);
    add(Field::NB_SUCCESS, succeeded ? 1 : 0);
    add(Field::NB_COMPLETED, completed ? 1 : 0);
    record.set(Field::SUCCEEDED, succeeded);
    record.set(Field::COMPLETED, completed);
    record.set(Field::UPDATED_AT, date);
    record.set(Field::DATE, date);
    // A date that is already there stays, so later completions do not move it.
    if (completed && !record.has(Field::COMPLETED_AT))
        record.set(Field::COMPLETED_AT, date);
}

}  // namespace

Result SDKPlatformProgressionSharedObjectDataService::read(const SDKServiceDefinition& definition,
                                                           const Value& request) {
    if (definition == ProgressionAction::SYNC)
        throw Error(NOT_IMPLEMENTED);
    if (definition == ProgressionAction::SAVE)
        return save(request);
    // Reads the child's list itself instead of a cached answer, so the attempts that save() has
    // counted are included.
    if (definition == ProgressionAction::GET)
        return Result::answer(listAnswer(storedFor(request).records()));

    const Value entry = cacheManager()->get(cacheManager()->generateCacheKey(definition, request));
    // With nothing cached this read still succeeds, with an empty list. The remaining reads hand
    // the entry on together with a failure type.
    if (definition == ProgressionAction::GET_FOR_PROFILE)
        return Result::answer(entry.orElse(listAnswer(Value::list())));
    return answerWithEntry(entry, failureTypeOf(definition));
}

// A new record joins the stored list when the service hears of it.
Result SDKPlatformProgressionSharedObjectDataService::save(const Value& request) {
    const QString hash = request[Field::HASH].textOr();
    // A hash that the factory does not know leaves the id empty, so the search has only the hash
    // to go by.
    const auto round = _factory->getElementProgressionDefinitionByHash(hash);
    Value record = storedFor(request).find(hash, round ? round->id() : QString());
    // Only a known round can start a record, as the id, the hash and the nested record are all
    // copied from it.
    if (record.isAbsent() && round)
        record = unplayedRecord(*round, request[Field::DATE]);
    if (record.isRecord())
        countAttempt(record, request);

    // The gateway may know a round that this device does not.
    enqueue(*cacheManager(), *session(), ProgressionAction::SAVE, request);
    // The request is already queued here, so this failure means that there is no local record to
    // answer with, not that the save was dropped.
    if (record.isAbsent())
        return Result::failure(failureTypeOf(ProgressionAction::SAVE));
    return Result::answer(Value::record({{ProgressionDataKey::PROGRESSION, record}}));
}

// The account's token comes from the session but the child's from the request, so this suits only
// operations whose `access_token` is the child's.
StoredProgressions SDKPlatformProgressionSharedObjectDataService::storedFor(const Value& request) const {
    return {*cacheManager(), session()->accountToken()->token(), request[RequestParameter::ACCESS_TOKEN].textOr()};
}

// The check comes before the base class is called, so a refused operation starts nothing.
void SDKPlatformProgressionDualDataService::send(const SDKServiceDefinition& definition, const Value& request) {
    if (definition != ProgressionAction::GET_CROSS_PROGRESSION_FOR_PROFILE)
        throw Error("not implemented!");
    BaseDualDataService::send(definition, request);
}

Ref<BaseDataService> SDKPlatformProgressionDualDataService::createSharedObjectDataService() {
    return make<SDKPlatformProgressionSharedObjectDataService>(session(), cacheManager(), _factory);
}

// The types built here need the progression factory; all others are left to the base class.
Ref<BaseDataService> SDKPlatformProgressionDataServiceFactory::createDataServiceImpl(const QString& type) {
    if (type == SDKDataServiceType::SOL)
        return make<SDKPlatformProgressionSharedObjectDataService>(session(), cacheManager(), _factory);
    if (type == SDKDataServiceType::DUAL)
        return make<SDKPlatformProgressionDualDataService>(session(), cacheManager(), _factory);
    return DataServiceFactory::createDataServiceImpl(type);
}

}  // namespace tidewheel::platform::sdk
