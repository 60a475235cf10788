#pragma once

// What the JSON and result-file transports share: they load one address and parse what comes back.

#include "core/net/UrlLoader.h"
#include "sdk/utils/service/IService.h"

namespace tidewheel::platform::sdk {

class UrlService : public IService {
public:
    explicit UrlService(QString url) : _url(std::move(url)) {}

    // Abandons an earlier call of this object that is still under way.
    void call() final;

    virtual QString url() const { return _url; }
    virtual void setUrl(QString url) { _url = std::move(url); }

protected:
    virtual UrlRequest createRequest() const = 0;
    // Throws Error for what is ill-formed.
    virtual Value parse(const QByteArray& bytes) const = 0;
    virtual bool isFailure(const Value& answer) const = 0;

private:
    void onLoaded();
    void onLoadFailed(const ErrorEvent& event);

    QString _url;
    Ref<UrlLoader> _loader;
    KeepAlive _keepAlive;
};

}  // namespace tidewheel::platform::sdk
