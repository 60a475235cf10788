#pragma once

// The transport that answers from the local store, before `call` returns.

#include "sdk/context/manager/cache/ISDKCacheManager.h"
#include "sdk/utils/service/IService.h"

namespace tidewheel::platform::sdk {

class ShareObjectService : public IService {
public:
    // Without a parser the answer is the entry under the request's cache key.
    explicit ShareObjectService(Ref<ISDKCacheManager> cacheManager, Ref<ISDKCacheManagerParser> parser = {})
        : _cacheManager(std::move(cacheManager)), _parser(std::move(parser)) {}

    void call() override;
    QString type() const override { return SDKDataServiceType::SOL; }

    const Ref<ISDKCacheManagerParser>& cacheManagerParser() const { return _parser; }
    void setCacheManagerParser(Ref<ISDKCacheManagerParser> parser) { _parser = std::move(parser); }

protected:
    virtual Value formatResult(const Value& answer) const { return envelope::wrap(answer); }

private:
    Ref<ISDKCacheManager> _cacheManager;
    Ref<ISDKCacheManagerParser> _parser;
};

}  // namespace tidewheel::platform::sdk
