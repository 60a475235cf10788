#include "core/io/LocalStore.h"

#include "core/core/Clock.h"
#include "core/core/Log.h"
#include "core/io/Files.h"
#include "core/net/Amf.h"

#include <QCryptographicHash>
#include <QFile>

#include <map>

namespace tidewheel::inline runtime {
namespace {

constexpr Logger logger("LocalStore");
constexpr double RETRY_DELAY = 5000;

// A file is this signature, a digest of the rest, and the record in AMF3.
constexpr char SIGNATURE[] = "TWSTORE1";
constexpr qsizetype HEADER_SIZE = sizeof SIGNATURE - 1 + 16;

QByteArray headerFor(const QByteArray& content) {
    return SIGNATURE + QCryptographicHash::hash(content, QCryptographicHash::Md5);
}

std::map<QString, Ref<LocalStore>>& openStores() {
    static Immortal<std::map<QString, Ref<LocalStore>>> stores;
    return *stores;
}

// The record of a store's file; none when there is no such file. Throws Error when it is damaged.
std::optional<Value> readFile(const QString& path) {
    if (!QFile::exists(path))
        return std::nullopt;
    const auto bytes = Files::read(path);
    if (!bytes)
        throw Error("it cannot be read");
    return LocalStore::decode(*bytes);
}

// Renames a damaged file to the first free name of "FILE.damaged", "FILE.damaged2", and so on. False when it is still
// in place.
bool setAside(const QString& path) {
    QString aside = path + ".damaged";
    for (int number = 2; QFile::exists(aside); ++number)
        aside = path + ".damaged" + QString::number(number);
    return QFile::rename(path, aside) || !QFile::exists(path);
}

}  // namespace

Ref<LocalStore> LocalStore::open(const QString& name) {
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

// The log never names a store: the platform client's is named after the application key.
void LocalStore::writeBeforeExit() {
    writePending();
    for (const auto& [path, store] : openStores()) {
        if (store->_unwritten)
            logger.error("The game ends before a store could be written: what changed in it since {0} is lost",
                         store->_unwrittenSince.toString(Qt::ISODate));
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
    const QByteArray content = bytes.mid(HEADER_SIZE);
    if (!bytes.startsWith(headerFor(content)))
        throw Error("its signature or digest is wrong");
    Value data = Amf::decode(content);
    if (!data.isRecord())
        throw Error("it holds no record");
    return data;
}

LocalStore::LocalStore(QString path) : _path(std::move(path)) {
    load();
}

void LocalStore::clear() {
    for (const QString& key : _data.keys())
        _data.remove(key);
    flush();
}

qint64 LocalStore::size() const {
    return _data.members().isEmpty() ? 0 : HEADER_SIZE + Amf::encode(_data).size();
}

void LocalStore::flush() {
    if (!std::exchange(_unwritten, true))
        _unwrittenSince = Clock::date();
    scheduleWrite(0);
}

bool LocalStore::flushNow() {
    Scheduler::cancel(_scheduledWrite);
    if (write()) {
        _unwritten = false;
        written.dispatch();
        return true;
    }
    if (!std::exchange(_unwritten, true))
        _unwrittenSince = Clock::date();
    scheduleWrite(RETRY_DELAY);
    writeFailed.dispatch();
    return false;
}

// The log never names a store: the platform client's is named after the application key.
void LocalStore::load() {
    bool damaged = false;
    for (const QString& path : {_path, copyPath()}) {
        try {
            if (const auto data = readFile(path)) {
                _data = *data;
                if (path != _path)
                    logger.warn("A store opens from its copy");
                return;
            }
        } catch (const Error& error) {
            logger.error("A stored file is damaged ({0}); it is set aside", error.message());
            damaged = true;
            const bool inPlace = !setAside(path);
            if (path == _path)
                _damagedFileInPlace = inPlace;
        }
    }
    if (damaged)
        logger.error("A store starts empty, having no whole file");
}

// The copy is written once the file is whole, so that at any instant one of them holds the last state written. A copy
// that cannot be written stays one write behind. An empty store keeps no copy of what it was cleared of.
bool LocalStore::write() {
    try {
        _damagedFileInPlace = _damagedFileInPlace && !setAside(_path);
        if (_damagedFileInPlace)
            throw Error("its damaged file cannot be set aside");
        const QByteArray bytes = encode(_data);
        if (!Files::write(_path, bytes))
            return false;
        if (_data.members().isEmpty())
            QFile::remove(copyPath());
        else
            (void)Files::write(copyPath(), bytes);
        return true;
    } catch (const Error& error) {
        logger.error("A store cannot be written: {0}", error.message());
        return false;
    }
}

void LocalStore::scheduleWrite(double delay) {
    Scheduler::cancel(_scheduledWrite);
    _scheduledWrite = Scheduler::after(delay, [self = Ref<LocalStore>(this)] { self->flushNow(); });
}

}  // namespace tidewheel::inline runtime
