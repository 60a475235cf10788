/*
 * Answers a call from the cache, through the parser if one is set and by direct lookup otherwise,
 * and reports the outcome before call returns.
 */
#include "sdk/utils/service/ShareObjectService.h"

namespace tidewheel::platform::sdk {

void ShareObjectService::call() {
    // A definition must be set: value() throws without one.
    const SDKServiceDefinition& operation = definition().value();
    const auto outcome = _parser ? _parser->format(*_cacheManager, operation, data())
                                 : SDKCacheManagerParserResult::lookUp(*_cacheManager, operation, data());
    // A failure without a record of its own is reported as a cache miss.
    if (outcome.success())
        succeed(formatResult(outcome.result()));
    else
        fail(outcome.result().orElse(SDKCacheManagerParserResult::miss(operation).result()));
}

}  // namespace tidewheel::platform::sdk
