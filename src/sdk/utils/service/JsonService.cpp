/*
 * Builds the request from the definition's path and the call's record, and parses the loaded bytes
 * as JSON for UrlService.
 */
#include "sdk/utils/service/JsonService.h"

#include "core/core/Json.h"

namespace tidewheel::platform::sdk {

UrlRequest JsonService::createRequest() const {
    // Works on a copy, so that "alt" does not end up in the caller's record.
    const Value body = data().isRecord() ? data().shallowCopy() : Value::record();
    body.set("alt", "json");
    return {
        .address = url() + '/' + definition().value().path(), .body = toJson(body), .contentType = "application/json"};
}

Value JsonService::parse(const QByteArray& bytes) const {
    return parseJson(bytes);
}

}  // namespace tidewheel::platform::sdk
