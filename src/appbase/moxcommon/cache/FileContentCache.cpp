/*
 * Serves pictures from files on the device where a copy exists, and otherwise from their source
 * while a copy is fetched. load() asks copyPathOf() for the file name that belongs to an address,
 * and hands either the file's address or the source to the memory cache in the base class.
 * download() fetches the bytes separately, and writeCopy() stores them if they decode as a
 * picture. The storage folder is chosen at the first lookup.
 */
#include "appbase/moxcommon/cache/FileContentCache.h"

#include "core/core/Log.h"
#include "core/io/Files.h"
#include "core/net/UrlLoader.h"
#include "core/system/Device.h"

#include <QDir>
#include <QFileInfo>

namespace tidewheel::moxcommon {
namespace {

constexpr Logger logger("FileContentCache");
constexpr auto SCHEME_END = "://";

QString firstWord(const QString& text) {
    // "Windows 10" gives "Windows". Text with a leading space is returned whole, where section()
    // would give an empty string.
    return text.startsWith(' ') ? text : text.section(' ', 0, 0);
}

// A simulator reports the platform of a device and the system of a desktop.
bool isIosDevice() {
    const DeviceFacts& device = Device::facts();
    return firstWord(device.version) == "IOS" && !QStringList{"Mac", "Win", "Windows"}.contains(firstWord(device.os));
}

void writeCopy(const QString& path, const QByteArray& bytes) {
    // A copy is kept for good, so the log-in page of a hotel's network must not become one.
    const auto picture = toolkit::Picture::decode(bytes);
    // A decoded bitmap without an image is refused like undecodable bytes; once written, the file
    // would be used for every later load.
    if (!picture || (picture->isBitmap() && picture->bitmap().isNull()))
        return logger.error("FileContentCache onUrlLoaderIoError");
    logger.warn("FileContentCache onUrlLoaderComplete() writing file {0}", path);
    if (!Files::write(path, bytes))
        logger.error("FileContentCache onFileError File write error!!");
}

}  // namespace

bool MobileBackup::doNotBackup(const QString& path) {
    _context = World::get<NativeExtensions>().createContext(EXTENSION_ID);
    try {
        // A missing context, a falsy answer and a thrown Error all come out as false. The context
        // stays in the member until dispose().
        return _context && _context->call("doNotBackup", {path}).isTruthy();
    } catch (const Error&) {
        return false;
    }
}

void MobileBackup::dispose() {
    if (const auto context = std::exchange(_context, nullptr))
        context->dispose();
}

Ref<toolkit::ContentRequest> FileContentCache::load(const QString& source, const QString& grouping) {
    const auto copyPath = copyPathOf(source);
    // A source without "://" passes this test as a path of the application; one with a scheme that
    // is not remote gets a request with an empty source.
    if (source.contains(SCHEME_END) && !Files::isRemote(source))
        return make<toolkit::ContentRequest>(QString());
    if (copyPath && QFileInfo(*copyPath).isFile())
        return ContentCache::load(Files::addressOf(*copyPath), grouping);
    // The caller's own request below does not wait for this download, so a failed fetch or write
    // costs the copy and not the picture.
    if (copyPath)
        download(source, *copyPath);
    return ContentCache::load(source, grouping);
}

void FileContentCache::removeCacheEntry(const QString& source) {
    const auto copyPath = copyPathOf(source);
    // Makes the same choice as load(): the file's address if the copy exists, else the source.
    ContentCache::removeCacheEntry(copyPath && QFileInfo(*copyPath).isFile() ? Files::addressOf(*copyPath) : source);
}

void FileContentCache::configDataStorage() {
    if (isIosDevice()) {
        _fileStorageDirectory = QDir::homePath() + "/Library/PrivateDocuments";
        QDir().mkpath(_fileStorageDirectory);
        // The result is only logged; the folder is used whether or not the mark was accepted.
        logger.warn("Do not backup storage directory succeeded : {0}",
                    MobileBackup().doNotBackup(_fileStorageDirectory));
    } else {
        _fileStorageDirectory = Files::storageFolder();
    }
    logger.debug("------ configDataStorage _fileStorageDirectory: {0}", _fileStorageDirectory);
}

// The name of every copy holds the "_" between host and path. None of the application's own names in the storage
// folder does, so an address cannot reach them.
std::optional<QString> FileContentCache::copyPathOf(const QString& source) {
    // configDataStorage() is virtual, and a call from this class's constructor would not reach an
    // override.
    if (_fileStorageDirectory.isEmpty())
        configDataStorage();
    // Whatever follows the scheme becomes the name: "host/a/b.png" turns into "host_a_b.png", the
    // same for http and https. A bare "host" has no "_" and gets no copy.
    const QString name = source.section(SCHEME_END, 1, 1).replace('/', '_');
    if (!Files::isRemote(source) || !Files::isPlainName(name) || !name.contains('_'))
        return std::nullopt;
    return _fileStorageDirectory + '/' + name;
}

void FileContentCache::download(const QString& address, const QString& copyPath) {
    const auto loader = make<UrlLoader>();
    // The path is copied because the listener runs after this method has returned; the loader is
    // only referred to, since it holds the listener.
    loader->addEventListener(Event::COMPLETE, this, [copyPath, &file = *loader] { writeCopy(copyPath, file.data()); });
    loader->addEventListener(ErrorEvent::IO_ERROR, this, [] { logger.error("FileContentCache onUrlLoaderIoError"); });
    loader->load(address);
}

Ref<FileContentCache> MoxCacheUtils::fileContentCache() {
    static Immortal<Ref<FileContentCache>> cache(make<FileContentCache>());
    return *cache;
}

}  // namespace tidewheel::moxcommon
