#include "core/net/UrlLoader.h"

#include "core/core/Scheduler.h"
#include "core/io/Files.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>

namespace tidewheel::inline runtime {
namespace {

// The system's proxy settings are slow to look up, and never apply to this machine itself.
class ProxyChoice : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        if (query.peerHostName() == "localhost" || QHostAddress(query.peerHostName()).isLoopback())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

QNetworkAccessManager& network() {
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setProxyFactory(new ProxyChoice);
    }
    return *manager;
}

// A request body that can be read only once. Qt's HTTP layer sends a request again when its connection closes before
// an answer comes, which it takes for a kept-alive connection that the server had closed; but the server may have
// acted on it already. Since this body cannot be read again, Qt reports the failure instead.
class SentOnce : public QIODevice {
public:
    explicit SentOnce(QByteArray bytes) : _bytes(std::move(bytes)) { open(ReadOnly | Unbuffered); }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return _bytes.size() - _read; }

protected:
    qint64 readData(char* data, qint64 most) override {
        const qint64 count = std::min(most, bytesAvailable());
        std::memcpy(data, _bytes.constData() + _read, std::size_t(count));
        _read += count;
        return count;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray _bytes;
    qint64 _read = 0;
};

}  // namespace

// One load. It and its loader hold each other until it ends or is abandoned.
class UrlLoader::Transfer : public Object {
public:
    Transfer(UrlLoader* loader, UrlRequest request) : _loader(loader), _request(std::move(request)) {}

    void start() {
        if (Files::isRemote(_request.address))
            send();
        Scheduler::post(weakly(this, &Transfer::open));
    }

    void abandon() {
        Scheduler::cancel(_stallAlarm);
        _wait.reset();
        if (_reply) {
            _reply->disconnect(&_connections);
            _reply->abort();
            _reply->deleteLater();
        }
        _loader.reset();
    }

private:
    // A listener may close the loader at any event.
    void announce(const Event& event) {
        if (const auto loader = _loader)
            loader->dispatchEvent(event);
    }

    void open() {
        announce(Event(Event::OPEN));
        if (Files::isRemote(_request.address))
            return;
        if (const auto bytes = Files::read(Files::localPath(_request.address))) {
            announce(ProgressEvent(ProgressEvent::PROGRESS, bytes->size(), bytes->size()));
            end(*bytes, Event(Event::COMPLETE));
        } else {
            fail("Cannot read " + _request.address);
        }
    }

    void send() {
        QNetworkRequest request{QUrl(_request.address)};
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        if (_request.body) {
            request.setHeader(QNetworkRequest::ContentTypeHeader, _request.contentType);
            request.setHeader(QNetworkRequest::ContentLengthHeader, _request.body->size());
            request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
            auto* const body = new SentOnce(*_request.body);
            _reply = network().post(request, body);
            body->setParent(_reply);
        } else {
            _reply = network().get(request);
        }
        _wait.emplace();
        watchForStall();
        connectReply();
    }

    // Qt's signals become tasks, so that listeners run in the scheduler's turns like all others.
    // Its own progress signal is not used: it drops a notice that comes soon after another.
    // Qt's network thread may free these slots, unseen by ThreadSanitizer, which is told to let pass what races with
    // their making here and in their own frames: so they read no more than what they hold, and hand on at once. Never
    // inlined, so that this frame stays in the reports.
    [[gnu::noinline]] void connectReply() {
        connectSlot(&QNetworkReply::readyRead, [this] { onReadyRead(); });
        connectSlot(&QNetworkReply::finished, [this] { Scheduler::post(weakly(this, &Transfer::onFinished)); });
    }

    // A slot is made a frame below connectReply: ThreadSanitizer leaves out of its reports the frame that calls the
    // allocator, and names each frame above it by where it made its call.
    template <typename Signal, typename Slot>
    [[gnu::noinline]] void connectSlot(Signal signal, Slot slot) {
        QObject::connect(_reply, signal, &_connections, std::move(slot));
    }

    void onReadyRead() {
        const qint64 loaded = _reply->bytesAvailable();
        const qint64 total = _reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        Scheduler::post(weakly(this, [=, this] { onProgress(loaded, total); }));
    }

    void watchForStall() {
        Scheduler::cancel(_stallAlarm);
        _stallAlarm = Scheduler::after(_request.stallLimit, weakly(this, [this] { fail("The transfer timed out"); }));
    }

    void announceStatus() {
        const int status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (_loader && status != std::exchange(_loader->_status, status))
            announce(HttpStatusEvent(status));
    }

    void onProgress(qint64 loaded, qint64 total) {
        watchForStall();
        announceStatus();
        if (loaded > 0)
            announce(ProgressEvent(ProgressEvent::PROGRESS, loaded, total));
    }

    // Qt's own error texts hold the address, whose query may be a secret.
    void onFinished() {
        announceStatus();
        if (!_loader)
            return;
        if (_loader->_status >= 400)
            fail(QString("HTTP: Status %1").arg(_loader->_status));
        else if (_reply->error() != QNetworkReply::NoError)
            fail("HTTP: Failed (" + QVariant::fromValue(failure()).toString() + ')');
        else
            end(_reply->readAll(), Event(Event::COMPLETE));
    }

    // Qt tells a connection that closed before the answer of a body that is sent once as a failure to send it again.
    QNetworkReply::NetworkError failure() const {
        const QNetworkReply::NetworkError error = _reply->error();
        return error == QNetworkReply::ContentReSendError ? QNetworkReply::RemoteHostClosedError : error;
    }

    void fail(const QString& text) { end({}, ErrorEvent(ErrorEvent::IO_ERROR, text)); }

    void end(const QByteArray& data, const Event& outcome) {
        const auto loader = _loader;
        if (!loader)
            return;
        loader->close();
        loader->_data = data;
        loader->dispatchEvent(outcome);
    }

    Ref<UrlLoader> _loader;
    UrlRequest _request;
    QPointer<QNetworkReply> _reply;
    QObject _connections;
    std::optional<OutsideWait> _wait;
    Scheduler::TaskId _stallAlarm;
};

UrlLoader::UrlLoader() = default;
UrlLoader::~UrlLoader() = default;

void UrlLoader::load(const UrlRequest& request) {
    const Ref<UrlLoader> self = this;
    close();
    _data.clear();
    _status = 0;
    _transfer = make<Transfer>(this, request);
    _transfer->start();
}

void UrlLoader::close() {
    if (const auto transfer = std::exchange(_transfer, nullptr))
        transfer->abandon();
}

}  // namespace tidewheel::inline runtime
