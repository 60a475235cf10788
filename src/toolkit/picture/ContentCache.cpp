/*
 * Loads pictures from files or over the network and shares a request among those who ask for the
 * same source. A local file is opened in the request's constructor, so its events are over before
 * a caller can listen; callers look at picture() first.
 */
#include "toolkit/picture/ContentCache.h"

#include "core/core/Log.h"
#include "core/io/Files.h"
#include "core/net/UrlLoader.h"

namespace tidewheel::toolkit {
namespace {

constexpr Logger logger("ContentCache");

}  // namespace

ContentRequest::ContentRequest(const QString& source) : _source(source) {
    if (Files::isRemote(source))
        download(source);
    else
        finish(Picture::open(Files::localPath(source)));
}

void ContentRequest::download(const QString& address) {
    const Ref<UrlLoader> loader = make<UrlLoader>();
    // The loader holds itself while it loads, and through this listener the request.
    const auto onEnd = [self = Ref(this), loader = loader.get()](const Event& event) {
        // The loader is captured as a plain pointer, since a reference in its own listener would
        // keep it alive for good.
        self->finish(event.type() == Event::COMPLETE ? Picture::decode(loader->data()) : nullptr);
    };
    loader->addEventListener(Event::COMPLETE, this, onEnd);
    loader->addEventListener(ErrorEvent::IO_ERROR, this, onEnd);
    loader->load(address);
}

// Data that cannot be decoded counts as a failure, like a broken download. The state is set before
// the event, for listeners to read.
void ContentRequest::finish(Ref<Picture> picture) {
    _picture = std::move(picture);
    _failed = !_picture;
    if (_picture) {
        dispatchEvent(Event(Event::COMPLETE));
        return;
    }
    logger.warn("no picture at {0}", _source);
    dispatchEvent(ErrorEvent(ErrorEvent::IO_ERROR, "no picture at " + _source));
}

ContentCache& ContentCache::shared() {
    static Immortal<Ref<ContentCache>> cache(make<ContentCache>());
    return **cache;
}

Ref<ContentRequest> ContentCache::load(const QString& source, const QString&) {
    // Entries are weak, so a picture lasts only while someone holds its request.
    Ref<ContentRequest> request = _entries.value(source).lock();
    if (!request || request->failed())
        request = make<ContentRequest>(source);
    if (!_isCaching)
        return request;

    // Without this, each source once loaded would leave a dead entry behind.
    _entries.removeIf([](const auto& entry) { return entry.value().expired(); });
    _entries[source] = request;
    return request;
}

void ContentCache::removeCacheEntry(const QString& source) {
    _entries.remove(source);
}

}  // namespace tidewheel::toolkit
