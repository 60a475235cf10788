#pragma once

// The pieces from which a service family is put together. A family then reads as its action table, its records, its
// completion events, the data services that it picks, and whatever is special about it; device/ is the smallest.

#include "core/core/Error.h"
#include "sdk/context/service/BasePlatformService.h"
#include "sdk/context/service/Records.h"

namespace tidewheel::platform::sdk {

// The parameters that say on whose behalf a request is made.
struct RequestParameter {
    static constexpr auto APPLICATION_KEY = "application_key";
    static constexpr auto ACCESS_TOKEN = "access_token";
};

// A completion event with one payload, which the derived class offers under a name of its own.
template <class Self, class Payload>
class CompletionEvent : public EventKind<Self, SDKServiceCallEvent> {
public:
    CompletionEvent(QString type, Payload payload, Event::Options options = {})
        : EventKind<Self, SDKServiceCallEvent>(std::move(type), options), _payload(std::move(payload)) {}

protected:
    const Payload& payload() const { return _payload; }

private:
    Payload _payload;
};

using Completion = std::unique_ptr<SDKServiceCallEvent>;

// The event factory of a family with one operation, whose answer is a list of records under `field`.
template <class ListEvent, class Item>
class ListEventFactory : public ISDKServiceEventFactory {
public:
    ListEventFactory(QString type, QString field, Ref<IRecordFactory<Item>> items)
        : _type(std::move(type)), _field(std::move(field)), _items(std::move(items)) {}

    Completion create(const BaseSDKDataServiceEvent& dataEvent) override {
        return std::make_unique<ListEvent>(_type, _items->createAll(dataEvent.result()[_field]));
    }

private:
    QString _type;
    QString _field;
    Ref<IRecordFactory<Item>> _items;
};

// A family's service, over the data services that `Factory` makes.
template <class Factory, class Base = BasePlatformService>
class FamilyService : public Base {
public:
    using Base::Base;

protected:
    Ref<ISDKDataServiceFactory> createDataServiceFactory() override {
        return make<Factory>(this->session(), this->cacheManager());
    }
};

inline constexpr auto SHARED_OBJECT_ERROR = "SharedObjectError";

// The entry as the answer; a failure of the given type when there is no entry.
SDKCacheManagerParserResult answerWithEntry(const Value& entry, const QString& failureType);

// The type of the failure that names the operation which the store could not answer.
QString missOf(const SDKServiceDefinition& definition);

// Finds the answer that was stored for the same request.
class StoredAnswerParser : public ISDKCacheManagerParser {
public:
    SDKCacheManagerParserResult format(ISDKCacheManager& cache, const SDKServiceDefinition& definition,
                                       const Value& request) override {
        return answerWithEntry(cache.get(cache.generateCacheKey(definition, request)), SHARED_OBJECT_ERROR);
    }
};

using StoredAnswerDataService = StoreDataService<StoredAnswerParser>;

// Usage errors: a data service was asked for an operation that its transport cannot serve.
inline constexpr char NOT_IMPLEMENTED[] = "Not implemented";
inline constexpr char NOT_IMPLEMENTED_HERE[] = "Not implemented!";

// A data service that serves one of its family's operations and throws for the others.
template <class DataService, const SDKServiceDefinition& offered, const char* complaint = NOT_IMPLEMENTED_HERE>
class OnlyFor : public DataService {
public:
    using DataService::DataService;

    void send(const SDKServiceDefinition& definition, const Value& request) override {
        if (definition != offered)
            throw Error(complaint);
        DataService::send(definition, request);
    }
};

// A data service that throws for one of its family's operations and serves the others.
template <class DataService, const SDKServiceDefinition& refused, const char* complaint = NOT_IMPLEMENTED_HERE>
class ExceptFor : public DataService {
public:
    using DataService::DataService;

    void send(const SDKServiceDefinition& definition, const Value& request) override {
        if (definition == refused)
            throw Error(complaint);
        DataService::send(definition, request);
    }
};

// A chain that asks the gateway and then the store. The gateway knows neither the guest account nor the `local`
// operation, so those requests go to the store alone.
template <class Parser, ChainFailure failure, const SDKServiceDefinition& local>
class IdentityChainDataService : public ChainDataService<Parser, failure, Via::Online, Via::Store> {
public:
    using ChainDataService<Parser, failure, Via::Online, Via::Store>::ChainDataService;

protected:
    Ref<IService> createService(const SDKServiceDefinition& definition, const Value& request) override {
        if (definition == local || request[RequestParameter::ACCESS_TOKEN] == SDKGuestAccountToken::TOKEN)
            return this->createMember(Via::Store, definition);
        return this->createDynamicService(definition, request);
    }
};

// A chain that asks the store and then the gateway. The `writes` go to the gateway alone.
template <const SDKServiceDefinition&... writes>
class StoreFirstDataService : public ChainDataService<NoParser, ChainFailure::Last, Via::Store, Via::Online> {
public:
    using ChainDataService::ChainDataService;

protected:
    Ref<IService> createService(const SDKServiceDefinition& definition, const Value& request) override {
        if ((... || (definition == writes)))
            return createMember(Via::Online, definition);
        return createDynamicService(definition, request);
    }
};

// A list of texts as a request carries it; null for none.
Value listOrNull(const std::optional<QStringList>& texts);

// Puts a copy of the request at the end of the offline queue.
void enqueue(ISDKCacheManager& cache, const ISDKSession& session, const SDKServiceDefinition& definition,
             const Value& request);

// The stored entry that holds a list under `field`, or else a new one whose list is empty.
Value entryWithList(const ISDKCacheManager& cache, const QString& key, const QString& field);

using ItemTest = std::function<bool(const Value&)>;

// The first item of the list that matches: its index or -1, and the item itself or absent.
int indexOfItem(const Value& list, const ItemTest& matches);
Value findItem(const Value& list, const ItemTest& matches);
// Puts `item` in place of the first item that matches, or else at the end of the list.
void replaceOrAppend(const Value& list, const Value& item, const ItemTest& matches);

}  // namespace tidewheel::platform::sdk
