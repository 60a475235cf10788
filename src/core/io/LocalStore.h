#pragma once

// A named record that survives restarts, kept as one file in the folder "stores" of the application's storage.
// The file is replaced atomically, so a kill at any instant leaves the old state or the new, and then a copy beside it
// is replaced in the same way. A damaged file is set aside, never overwritten, and the store opens from the copy, or
// empty when that is damaged too.

#include "core/core/Scheduler.h"
#include "core/core/Signal.h"
#include "core/core/Value.h"

namespace tidewheel::inline runtime {

class LocalStore : public Object {
public:
    // The same object for the same name, for the rest of the run. Any text is a valid name.
    static Ref<LocalStore> open(const QString& name);
    // Writes now what any store was asked to flush and has not written yet.
    static void writePending();
    // The same as the process ends: what still cannot be written is logged as lost.
    static void writeBeforeExit();
    // Forgets every open store without writing, as the end of the process would.
    static void closeAll();

    // The bytes of a store's file. Both throw Error.
    static QByteArray encode(const Value& data);
    static Value decode(const QByteArray& bytes);

    explicit LocalStore(QString path);

    // The live record: what is changed in it, at any depth, is written by the next flush.
    const Value& data() const { return _data; }
    Value get(const QString& key) const { return _data[key]; }
    bool has(const QString& key) const { return _data.has(key); }
    void set(const QString& key, Value value) { _data.set(key, std::move(value)); }
    void remove(const QString& key) { _data.remove(key); }

    // Empties the store and its file.
    void clear();
    // In bytes, as it would be written now; 0 for an empty store.
    qint64 size() const;
    const QString& path() const { return _path; }
    // The copy of the file: the same, or one write behind when the last write could not copy it.
    QString copyPath() const { return _path + ".copy"; }

    // Writes at the end of this turn of the event loop, once however often it is asked.
    void flush();
    // False on a failure; the old file is then whole, and the write is tried again until it succeeds.
    bool flushNow();

    Signal<> written;
    Signal<> writeFailed;

private:
    void load();
    bool write();
    void scheduleWrite(double delay);

    QString _path;
    Value _data = Value::record();
    bool _damagedFileInPlace = false;
    bool _unwritten = false;
    QDateTime _unwrittenSince;
    Scheduler::TaskId _scheduledWrite;
};

}  // namespace tidewheel::inline runtime
