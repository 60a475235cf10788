#pragma once

// The fixture of the service families' tests: makes a call and waits for its one outcome.

#include "core/core/Error.h"
#include "core/core/Json.h"
#include "sdk/context/service/SDKPlatformService.h"
#include "support/sdk/PlatformTest.h"

namespace tidewheel {

class FamilyTest : public PlatformTest {
protected:
    using Exception = platform::sdk::SDKExceptionEvent;

    static constexpr auto ACCOUNT_TOKEN = "parent-token";

    // JSON, with single quotes for double ones.
    static Value json(QByteArray text) { return parseJson(text.replace('\'', '"')); }

    // The completion of the call that `operation` makes. Throws, and so fails the test, when the call fails.
    template <class EventClass = platform::sdk::SDKServiceCallEvent>
    EventClass complete(EventDispatcher* family, const QString& type, const std::function<void()>& operation) {
        const auto outcome = await(family, {type}, operation);
        if (const auto* exception = dynamic_cast<const Exception*>(outcome.get()))
            throw Error("Expected " + type + ", got " + exception->error().type());
        return dynamic_cast<const EventClass&>(*outcome);
    }

    // The type of the exception in which the call ends; `expected` is listened for besides the two general ones.
    QString failure(EventDispatcher* family, const std::function<void()>& operation, const QStringList& expected = {}) {
        return await(family, expected, operation)->type();
    }

    static QString key(const platform::sdk::SDKServiceDefinition& definition, const auto&... values) {
        return platform::sdk::ISDKCacheManager::generateCacheKey(definition, values...);
    }

    QString applicationKey() const { return session()->applicationKey(); }
    Value queuedParams(int index) const { return cache()->offlineRequests().at(std::size_t(index)).params(); }

private:
    std::shared_ptr<Event> await(EventDispatcher* family, QStringList types, const std::function<void()>& operation) {
        EventRecorder outcome(family,
                              types << Exception::UNKNOWN_EXCEPTION << Exception::CONNECTION_REQUIRED_EXCEPTION);
        operation();
        if (!until([&] { return outcome.count() > 0; }))
            throw Error("The call did not end:\n" + logged());
        return outcome.at(0).clone();
    }
};

}  // namespace tidewheel
