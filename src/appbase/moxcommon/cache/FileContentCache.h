#pragma once

// Keeps a file copy of every picture that comes from the platform, so that each is downloaded once and shown from the
// device ever after, also without a connection. Nothing expires.

#include "core/system/NativeExtensions.h"
#include "toolkit/picture/ContentCache.h"

namespace tidewheel::moxcommon {

// Keeps a folder out of the device's backups.
class MobileBackup {
public:
    static constexpr auto EXTENSION_ID = "org.example.tidewheel.backup";

    // False when the extension is missing or refuses.
    bool doNotBackup(const QString& path);
    void dispose();

private:
    Ref<ExtensionContext> _context;
};

class FileContentCache : public toolkit::ContentCache {
public:
    // A path of the application is cached in memory only. An address of another scheme than http and https fails.
    Ref<toolkit::ContentRequest> load(const QString& source, const QString& grouping = {}) override;
    // From memory; the copy stays.
    void removeCacheEntry(const QString& source) override;

    // Empty until the first use.
    const QString& fileStorageDirectory() const { return _fileStorageDirectory; }

protected:
    virtual void configDataStorage();

    QString _fileStorageDirectory;

private:
    // Where the copy of an address lies, or would; none for a source that gets no copy.
    std::optional<QString> copyPathOf(const QString& source);
    void download(const QString& address, const QString& copyPath);
};

struct MoxCacheUtils {
    // The application's one cache.
    static Ref<FileContentCache> fileContentCache();
};

}  // namespace tidewheel::moxcommon
