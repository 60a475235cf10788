#pragma once

// Loads the bytes behind an address: over http or https, or from a local file (see Files::localPath).
//
// Sends Event::OPEN, HttpStatusEvent (remote only), ProgressEvent, and then exactly one of Event::COMPLETE and
// ErrorEvent::IO_ERROR, always on later turns. A status of 400 or above is a failure, and so is a transfer that
// stalls. It holds itself while it loads.

#include "core/core/EventDispatcher.h"

#include <QByteArray>

#include <optional>

namespace tidewheel::inline runtime {

struct UrlRequest {
    QString address;
    // With a body the request is a POST, otherwise a GET.
    std::optional<QByteArray> body;
    QString contentType;
    // How long nothing at all may arrive, in milliseconds.
    double stallLimit = 60'000;
};

class HttpStatusEvent : public EventKind<HttpStatusEvent> {
public:
    static constexpr auto HTTP_STATUS = "httpStatus";

    explicit HttpStatusEvent(int status) : EventKind(HTTP_STATUS), _status(status) {}

    int status() const { return _status; }

private:
    int _status;
};

class UrlLoader : public virtual EventDispatcher {
public:
    UrlLoader();
    ~UrlLoader() override;

    // Both abandon a load under way; nothing more is heard of it.
    void load(const UrlRequest& request);
    void close();

    void load(const QString& address) { load(UrlRequest{address}); }

    bool isLoading() const { return _transfer != nullptr; }
    const QByteArray& data() const { return _data; }
    QString text() const { return QString::fromUtf8(_data); }
    // 0 for a local file, and when no answer came.
    int status() const { return _status; }

private:
    class Transfer;

    Ref<Transfer> _transfer;
    QByteArray _data;
    int _status = 0;
};

}  // namespace tidewheel::inline runtime
