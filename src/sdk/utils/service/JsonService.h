#pragma once

// The second online transport: one call as an HTTP POST with a JSON body. It sends no headers.

#include "sdk/utils/service/UrlService.h"

namespace tidewheel::platform::sdk {

class JsonService : public UrlService {
public:
    using UrlService::UrlService;

    QString type() const override { return SDKDataServiceType::JSON; }

protected:
    UrlRequest createRequest() const override;
    Value parse(const QByteArray& bytes) const override;
    bool isFailure(const Value& answer) const override { return envelope::isRefusal(answer); }
};

}  // namespace tidewheel::platform::sdk
