/*
 * Loads one address and sorts the outcome: a load error, a parse error, a falsy answer or one that
 * isFailure rejects goes to fail, the rest to succeed. Subclasses supply the request, the parser
 * and the failure test. The keep-alive holds the object from the start of the load until a handler
 * releases it.
 */
#include "sdk/utils/service/UrlService.h"

#include "core/core/Log.h"
#include "core/io/Files.h"
#include "sdk/utils/service/SDKError.h"

namespace tidewheel::platform::sdk {
namespace {

constexpr Logger logger("UrlService");

// The error that the caller gets does not say which file is at fault.
void logIfLocal(const QString& url, const QString& problem) {
    if (!Files::isRemote(url))
        logger.warn("No answer from {0}: {1}", url, problem);
}

}  // namespace

void UrlService::call() {
    if (url().isEmpty())
        throw MissingAddressError("Url can not be null.");
    // Loader and listeners are set up once; adding them on each call is not needed, as a later
    // call reuses the loader.
    if (!_loader) {
        _loader = make<UrlLoader>();
        _loader->addEventListener(Event::COMPLETE, this, &UrlService::onLoaded);
        _loader->addEventListener(ErrorEvent::IO_ERROR, this, &UrlService::onLoadFailed);
    }
    _loader->load(createRequest());
    _keepAlive.hold(this);
}

void UrlService::onLoaded() {
    // Keeps the object alive to the end of this handler, since a callback may drop the last other
    // reference.
    const auto self = _keepAlive.release();
    Value answer;
    try {
        answer = parse(_loader->data());
    } catch (const Error& error) {
        logIfLocal(url(), error.message());
        fail(Value::record({{"message", error.message()}}));
        return;
    }
    if (!answer.isTruthy() || isFailure(answer)) {
        fail(answer);
        return;
    }
    // Without a result callback succeed would throw, so such an answer is let go quietly.
    if (hasResultCallback())
        succeed(answer);
    emptyData();
}

void UrlService::onLoadFailed(const ErrorEvent& event) {
    const auto self = _keepAlive.release();
    logIfLocal(url(), "it cannot be read");
    fail(SDKError::record(event.type(), event.text()));
}

}  // namespace tidewheel::platform::sdk
