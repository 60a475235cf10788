/*
 * Turns addresses into local paths, and reads or writes whole files there. localPath() picks the
 * application or storage folder by the prefix of the address, and confinedTo() resolves ".." in
 * the text before it puts the folder in front. Both folders are shared by the whole process and
 * chosen on first use unless set before. write() replaces a file through a temporary one that is
 * renamed.
 */
#include "core/io/Files.h"

#include "core/core/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace tidewheel::inline runtime {
namespace {

constexpr Logger logger("Files");
constexpr QLatin1StringView FILE_SCHEME("file://");
constexpr QLatin1StringView STORAGE_SCHEME("app-storage:");
constexpr QLatin1StringView APPLICATION_SCHEME("app:");

Immortal<QString> chosenApplicationFolder;
Immortal<QString> chosenStorageFolder;

// A ".." at the top is dropped, as it is at the root of a file system.
QString confinedTo(const QString& folder, const QString& path) {
    QStringList steps;
    for (const QString& step : path.split('/', Qt::SkipEmptyParts)) {
        // For "a/../../b" the second ".." finds the list empty and leaves it so, which gives b
        // directly below the folder.
        if (step == "..")
            steps = steps.mid(0, std::max<qsizetype>(steps.size() - 1, 0));
        else if (step != ".")
            steps.append(step);
    }
    steps.prepend(folder);
    return steps.join('/');
}

// A rename survives a power cut only once its folder has reached the disk.
void syncFolder(const QString& folder) {
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

QString Files::applicationFolder() {
    if (chosenApplicationFolder->isEmpty())
        setApplicationFolder(QCoreApplication::applicationDirPath() + "/" TIDEWHEEL_APP_FOLDER);
    return *chosenApplicationFolder;
}

void Files::setApplicationFolder(const QString& folder) {
    *chosenApplicationFolder = QDir(folder).absolutePath();
}

QString Files::standardStorageFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/tidewheel";
}

QString Files::storageFolder() {
    constexpr auto OWNER_ONLY = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // An earlier installation may have opened the standard folder to others.
    if (chosenStorageFolder->isEmpty()) {
        setStorageFolder(standardStorageFolder());
        // Runs once, when the standard folder is first chosen; an existing folder given to
        // setStorageFolder() keeps its permissions.
        if (QFileInfo(*chosenStorageFolder).isDir())
            QFile::setPermissions(*chosenStorageFolder, OWNER_ONLY);
    }
    const QString& folder = *chosenStorageFolder;
    // Looked at on each call, so a folder that vanished is made again. mkpath() follows the
    // process's umask, hence the narrowing after it.
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
        QFile::setPermissions(folder, OWNER_ONLY);
    return folder;
}

void Files::setStorageFolder(const QString& folder) {
    *chosenStorageFolder = QDir(folder).absolutePath();
}

std::optional<QString> Files::createTemporaryFolder() {
    QTemporaryDir folder(QDir::tempPath() + "/tidewheel-XXXXXX");
    // The destructor would otherwise delete the folder on return; whoever gets the path has to
    // remove it.
    folder.setAutoRemove(false);
    return folder.isValid() ? std::optional(folder.path()) : std::nullopt;
}

QString Files::applicationPath(const QString& path) {
    return confinedTo(applicationFolder(),
                      path.startsWith(APPLICATION_SCHEME) ? path.sliced(APPLICATION_SCHEME.size()) : path);
}

QString Files::localPath(const QString& address) {
    // Taken literally, without percent-decoding, just as addressOf() writes it. An address without
    // a known prefix falls through to the application folder, so "/a" means a below it.
    if (address.startsWith(FILE_SCHEME))
        return address.sliced(FILE_SCHEME.size());
    if (address.startsWith(STORAGE_SCHEME))
        return confinedTo(storageFolder(), address.sliced(STORAGE_SCHEME.size()));
    return applicationPath(address);
}

QString Files::addressOf(const QString& localPath) {
    return FILE_SCHEME + localPath;
}

bool Files::isRemote(const QString& address) {
    return address.startsWith("http://", Qt::CaseInsensitive) || address.startsWith("https://", Qt::CaseInsensitive);
}

bool Files::isPlainName(const QString& name) {
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
           !name.contains(QChar::Null);
}

std::optional<QString> Files::pathInside(const QString& folder, const QString& relativePath) {
    // The closing slash keeps neighbours out: from "/data/app", "../app2/x" becomes
    // "/data/app2/x", which begins with "/data/app" but not with "/data/app/".
    const QString root = QDir::cleanPath(folder) + '/';
    const QString path = QDir::cleanPath(root + relativePath);
    // The leading slash is tested by itself, because joining and cleaning would turn "/x" into a
    // path inside. The folder itself is refused as well.
    if (relativePath.startsWith('/') || relativePath.contains(QChar::Null) || !path.startsWith(root))
        return std::nullopt;
    return path;
}

std::optional<QByteArray> Files::read(const QString& localPath) {
    QFile file(localPath);
    if (!QFileInfo(file).isFile() || !file.open(QFile::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll() returns what it got before a failure, so only the error tells a cut read from a
    // whole one; an empty file gives empty bytes.
    return file.error() == QFile::NoError ? std::optional(bytes) : std::nullopt;
}

bool Files::write(const QString& localPath, const QByteArray& bytes) {
    const QString folder = QFileInfo(localPath).path();
    QDir().mkpath(folder);
    // QSaveFile writes beside the target and commit() renames, so until then the old file stays
    // whole. The permissions are narrowed before any bytes arrive, and the bytes reach the disk
    // before the name does.
    QSaveFile file(localPath);
    // Unbuffered and synchronised here, because commit() overlooks a failure of either step.
    const bool written = file.open(QFile::WriteOnly | QFile::Unbuffered) &&
                         file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
                         file.write(bytes) == bytes.size() && ::fdatasync(file.handle()) == 0 && file.commit();
    if (written)
        syncFolder(folder);
    else
        logger.error("Cannot write a file in {0}: {1}", folder, file.errorString());
    return written;
}

}  // namespace tidewheel::inline runtime
