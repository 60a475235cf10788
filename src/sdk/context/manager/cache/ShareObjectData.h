#pragma once

// One named persistent store that flushes at every change and reports how each write went.

#include "core/core/EventDispatcher.h"
#include "core/io/LocalStore.h"

namespace tidewheel::platform::sdk {

class ShareObjectDataEvent : public EventKind<ShareObjectDataEvent> {
public:
    // The first write that succeeds; SAVE_COMPLETED follows every later one.
    static constexpr auto INTIALIZE_COMPLETED = "initializeCompleted";
    static constexpr auto SAVE_COMPLETED = "saveCompleted";
    static constexpr auto SAVE_ERROR = "saveError";

    using EventKind::EventKind;
};

// Until `init` it reads as empty and writes nothing.
class ShareObjectData : public EventDispatcher {
public:
    explicit ShareObjectData(const QString& name) : _name(name.isEmpty() ? "default" : name) {}

    // Opens the store and writes it.
    void init();
    // The saves of one turn of the event loop share one write, at its end.
    void save();
    void clear();

    // Skips only an equal text, number or truth value: a list or record may have been changed in place.
    void setProperty(const QString& key, const Value& value);
    Value getProperty(const QString& key, const Value& whileClosed = {}) const {
        return _store ? _store->get(key) : whileClosed;
    }
    bool hasProperty(const QString& key) const { return _store && _store->has(key); }
    void removeProperty(const QString& key);

    Value cacheData() const { return _store ? _store->data() : Value(); }
    qint64 size() const { return _store ? _store->size() : 0; }

private:
    void onWritten();
    void onWriteFailed();

    QString _name;
    Ref<LocalStore> _store;
    bool _initialized = false;
};

}  // namespace tidewheel::platform::sdk
