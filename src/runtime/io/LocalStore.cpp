/*
 * Keeps named records in files, with one shared LocalStore per file. Opening a store loads its
 * file; a damaged one is renamed before anything is written in its place. flush() marks the data
 * as unwritten and schedules flushNow(), which writes the file, tells listeners and, on failure,
 * tries again later. writePending() has to come before closeAll() if changes are to be kept, as
 * closeAll() drops the scheduled writes.
 */
#include "runtime/io/LocalStore.h"

#include "runtime/core/Log.h"
#include "runtime/io/Files.h"
#include "runtime/net/Amf.h"

#include <QCryptographicHash>
#include <QFile>

#include <map>

namespace tidewheel::inline runtime {
namespace {

constexpr Logger logger("LocalStore");
constexpr double RETRY_DELAY = 5000;

// A file is this signature, a digest of the rest, and the record in AMF3.
constexpr char SIGNATURE[] = "TWSTORE1";
// 8 bytes of signature, without its terminating null, and 16 of MD5 make 24.
constexpr qsizetype HEADER_SIZE = sizeof SIGNATURE - 1 + 16;

QByteArray headerFor(const QByteArray& content) {
    return SIGNATURE + QCryptographicHash::hash(content, QCryptographicHash::Md5);
}

std::map<QString, Ref<LocalStore>>& openStores() {
    static Immortal<std::map<QString, Ref<LocalStore>>> stores;
    return *stores;
}

}  // namespace

Ref<LocalStore> LocalStore::open(const QString& name) {
    // The encoding keeps a slash in the name from making a folder: a/b becomes a%2Fb.store.
    const QString path = Files::storageFolder() + "/stores/" + name.toUtf8().toPercentEncoding() + ".store";
    Ref<LocalStore>& store = openStores()[path];
    if (!store)
        store = make<LocalStore>(path);
    return store;
}

void LocalStore::writePending() {
    for (const auto& [path, store] : openStores()) {
        if (store->_unwritten)
            store->flushNow();
    }
}

void LocalStore::closeAll() {
    for (const auto& [path, store] : std::exchange(openStores(), {}))
        Scheduler::cancel(store->_scheduledWrite);
}

QByteArray LocalStore::encode(const Value& data) {
    const QByteArray content = Amf::encode(data);
    return headerFor(content) + content;
}

Value LocalStore::decode(const QByteArray& bytes) {
    // A file shorter than the header leaves this empty and then fails the test below.
    const QByteArray content = bytes.mid(HEADER_SIZE);
    if (!bytes.startsWith(headerFor(content)))
        throw Error("its signature or digest is wrong");
    Value data = Amf::decode(content);
    if (!data.isRecord())
        throw Error("it holds no record");
    return data;
}

LocalStore::LocalStore(QString path) : _path(std::move(path)) {
    if (QFile::exists(_path))
        load();
}

void LocalStore::clear() {
    for (const QString& key : _data.keys())
        _data.remove(key);
    flush();
}

qint64 LocalStore::size() const {
    // An empty store counts as 0, although flushing it still writes a file.
    return _data.members().isEmpty() ? 0 : HEADER_SIZE + Amf::encode(_data).size();
}

void LocalStore::flush() {
    _unwritten = true;
    // Replaces a write that is already scheduled, so several calls in a row lead to one write.
    scheduleWrite(0);
}

bool LocalStore::flushNow() {
    Scheduler::cancel(_scheduledWrite);
    // Settled before the signals go out, so that a listener that calls flush() has its mark kept.
    _unwritten = !write();
    if (!_unwritten) {
        written.dispatch();
        return true;
    }
    scheduleWrite(RETRY_DELAY);
    writeFailed.dispatch();
    return false;
}

// The log never names a store: the platform client's is named after the application key.
void LocalStore::load() {
    try {
        const auto bytes = Files::read(_path);
        if (!bytes)
            throw Error("it cannot be read");
        _data = decode(*bytes);
    } catch (const Error& error) {
        logger.error("A stored file is damaged ({0}); it is set aside and the store starts empty", error.message());
        _damagedFileInPlace = !setDamagedFileAside();
    }
}

bool LocalStore::setDamagedFileAside() {
    QString aside = _path + ".damaged";
    // If .damaged is taken, the next names tried are .damaged2 and .damaged3.
    for (int number = 2; QFile::exists(aside); ++number)
        aside = _path + ".damaged" + QString::number(number);
    // A file that is already gone counts as set aside.
    return QFile::rename(_path, aside) || !QFile::exists(_path);
}

bool LocalStore::write() {
    try {
        // While the flag is false the && skips the renaming, which would otherwise move a good
        // file away.
        _damagedFileInPlace = _damagedFileInPlace && !setDamagedFileAside();
        if (_damagedFileInPlace)
            throw Error("its damaged file cannot be set aside");
        return Files::write(_path, encode(_data));
    } catch (const Error& error) {
        logger.error("A store cannot be written: {0}", error.message());
        return false;
    }
}

void LocalStore::scheduleWrite(double delay) {
    Scheduler::cancel(_scheduledWrite);
    // The task holds a reference, so the store lives until the write has run or been cancelled.
    _scheduledWrite = Scheduler::after(delay, [self = Ref<LocalStore>(this)] { self->flushNow(); });
}

}  // namespace tidewheel::inline runtime
