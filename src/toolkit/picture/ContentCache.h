#pragma once

// Loads pictures by their source, a path of the application or an address, and hands out the one in memory for as long
// as something holds it.

#include "core/core/EventDispatcher.h"
#include "toolkit/picture/Picture.h"

#include <QHash>

namespace tidewheel::toolkit {

// One picture, loading or loaded. A local file is read at once; a download ends later with Event::COMPLETE or
// ErrorEvent::IO_ERROR, so look at the request first and listen only if it is still pending.
class ContentRequest : public EventDispatcher {
public:
    explicit ContentRequest(const QString& source);

    bool complete() const { return _picture != nullptr; }
    bool failed() const { return _failed; }
    // Null until it is complete.
    Ref<Picture> picture() const { return _picture; }

private:
    void download(const QString& address);
    // Null when there is no picture.
    void finish(Ref<Picture> picture);

    QString _source;
    Ref<Picture> _picture;
    bool _failed = false;
};

class ContentCache : public virtual Object {
public:
    // Serves every image that was given no cache of its own.
    static ContentCache& shared();

    // A source that failed, or that nothing holds any more, is read again at its next load. `grouping` only labels the
    // entry for the caller.
    virtual Ref<ContentRequest> load(const QString& source, const QString& grouping = {});
    virtual void removeCacheEntry(const QString& source);
    bool hasCacheEntry(const QString& source) const { return !_entries.value(source).expired(); }

    // On by default. Without it every load reads the source again.
    void setEnableCaching(bool enabled) { _isCaching = enabled; }

private:
    QHash<QString, Weak<ContentRequest>> _entries;
    bool _isCaching = true;
};

}  // namespace tidewheel::toolkit
