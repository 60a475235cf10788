#pragma once

// The application's folders, and whole-file reading and writing.

#include <QByteArray>
#include <QString>

#include <optional>

namespace tidewheel::inline runtime {

namespace Files {

// What ships with the application, in a folder of its own where the installation puts it from the program
// (../share/games/tidewheel by default), unless set.
QString applicationFolder();
void setApplicationFolder(const QString& folder);

// The application's private storage: the standard one, unless set. Made, owner-only, when first asked.
QString storageFolder();
// The user's standard data folder for the application, without making it.
QString standardStorageFolder();
void setStorageFolder(const QString& folder);

// A new, empty, owner-only folder that the caller deletes; none when it cannot be made.
std::optional<QString> createTemporaryFolder();

// The file that a path of the application names: "/locale/a", "./locale//a", "app:/locale/a" and "/../locale/a" are
// all the same file, and no path leads out of the application folder.
QString applicationPath(const QString& path);

// The local file behind an address: "file://" and an absolute path, "app-storage:/" and a path inside the storage
// folder, or else a path of the application.
QString localPath(const QString& address);
// The address under which loaders find a local file.
QString addressOf(const QString& localPath);
// Whether the address is an http or https one.
bool isRemote(const QString& address);

// Whether a name from outside can be joined to a folder: not empty, ".", or "..", and without any separator.
bool isPlainName(const QString& name);
// `folder` joined with a relative path from outside; none when that would not lie inside it.
std::optional<QString> pathInside(const QString& folder, const QString& relativePath);

// None when the local file cannot be read.
std::optional<QByteArray> read(const QString& localPath);
// Replaces the file atomically and durably, owner-only, making its folders. On a failure, which is logged, the old
// file stays whole.
[[nodiscard]] bool write(const QString& localPath, const QByteArray& bytes);

}  // namespace Files
}  // namespace tidewheel::inline runtime
